// The rules of the project settings dialog over a real project: what it shows, the moves of its
// trackbars and lists, and what Close and the header boxes store.
#include "project/ProjectFixture.h"

#include "app/ProjectSettingsForm.h"
#include "common/OutputLog.h"

namespace {

class ProjectSettingsFormTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // Each test starts from a new project with modified cleared, so the tests can see whether
        // Close sets it.
        NewProject();
        project.modified = 0;
    }

    CProjectConfig& config = project.config;
};

} // namespace

TEST_F(ProjectSettingsFormTest, TheDelayIsMinutesOfTheDimTimeAndOutOfRangeKeepsTheOpeningValue)
{
    struct Case {
        const char* typed;
        qint32 stored;
        bool refused;
    };
    // The delay is kept in seconds and shown in minutes: 600 shows "10", 7 stores 420, and 1440
    // stores 86400. 9999 and an empty box are refused and 600 is kept.
    for (const Case& c : {Case{nullptr, 600, false}, Case{"7", 420, false}, Case{"1440", 86400, false},
                          Case{"9999", 600, true}, Case{"", 600, true}}) {
        SCOPED_TRACE(c.typed ? c.typed : "untouched");
        config.screenSaverDelay = 600;
        notifier.messages.clear();
        ProjectSettingsForm form(project);
        EXPECT_EQ(form.DelayText(), QStringLiteral("10"));
        if (c.typed)
            form.SetDelayText(QString::fromUtf8(c.typed));
        // Close returns false when the box is refused, and the form shows the range message.
        EXPECT_EQ(form.Close(), !c.refused);
        EXPECT_EQ(config.screenSaverDelay, c.stored);
        const QStringList expected = c.refused ? QStringList{QStringLiteral("Please enter an integer between 0 and 1440.")} : QStringList{};
        EXPECT_EQ(notifier.messages, expected);
    }
}

TEST_F(ProjectSettingsFormTest, TheDimLevelNeverEndsAboveTheBacklight)
{
    struct Case {
        const char* what;
        int backlight, dim;
        bool movesBacklight;
        int position;
        int expectBacklight, expectDim;
    };
    // 7 is the lowest backlight accepted; 3 snaps back to 40. A backlight moved under the dim
    // level pulls the dim level down to it, and a dim level moved over the backlight raises the
    // backlight to it.
    const Case cases[] = {
        {"a backlight below 7 snaps back", 40, 30, true, 3, 40, 30},
        {"a backlight of 7 is taken", 40, 5, true, 7, 7, 5},
        {"a backlight under the dim level pulls it down", 40, 30, true, 20, 20, 20},
        {"a dim level over the backlight raises it", 40, 30, false, 50, 50, 50},
        {"a dim level under the backlight leaves it", 40, 30, false, 10, 40, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        config.backlight = c.backlight;
        config.screenSaverLevel = c.dim;
        ProjectSettingsForm form(project);
        if (c.movesBacklight)
            form.MoveBacklight(c.position);
        else
            form.MoveDimLevel(c.position);
        EXPECT_EQ(form.Backlight(), c.expectBacklight);
        EXPECT_EQ(form.DimLevel(), c.expectDim);
        // Close stores what the trackbars show.
        form.Close();
        EXPECT_EQ(config.backlight, c.expectBacklight);
        EXPECT_EQ(config.screenSaverLevel, c.expectDim);
    }
}

TEST_F(ProjectSettingsFormTest, TheStartPageIsChosenByItsKeyAndStoredWithQvl)
{
    {
        ProjectSettingsForm form(project); // no pages
        // With no pages, the list shows only "None", yet Close stores PG0000.QVL.
        EXPECT_EQ(form.StartPages(), QStringList{QStringLiteral("None")});
        form.Close();
        EXPECT_EQ(config.startPage, QStringLiteral("PG0000.QVL"));
    }
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(project.NewPage(), i);
    // A renamed page shows its full name but is stored by its key, PG0002 plus ".QVL".
    project.pagesTable.Pages().Entries()[2]->name = QStringLiteral("PG0002-Menu");
    struct Case {
        const char* stored;
        int index;
        const char* closed;
    };
    // A stored page that does not exist (PG0009), or an empty one, selects index 0, and Close
    // stores PG0000.QVL.
    for (const Case& c : {Case{"PG0002.QVL", 2, "PG0002.QVL"}, Case{"PG0009.QVL", 0, "PG0000.QVL"},
                          Case{"", 0, "PG0000.QVL"}}) {
        SCOPED_TRACE(c.stored);
        config.startPage = QString::fromUtf8(c.stored);
        ProjectSettingsForm form(project);
        EXPECT_EQ(form.StartPages(), (QStringList{QStringLiteral("PG0000"), QStringLiteral("PG0001"), QStringLiteral("PG0002-Menu")}));
        EXPECT_EQ(form.StartPageIndex(), c.index);
        form.Close();
        EXPECT_EQ(config.startPage, QString::fromUtf8(c.closed));
    }
    ProjectSettingsForm form(project);
    form.SelectStartPage(1);
    form.Close();
    EXPECT_EQ(config.startPage, QStringLiteral("PG0001.QVL"));
}

TEST_F(ProjectSettingsFormTest, BaudRatesAndAddressesShowTheirEntryAndStoreItBack)
{
    struct Case {
        qint32 stored;
        int index;
        qint32 closed;
    };
    // 2400 is not in the list, so it shows index 0, "HW-JP Define", which is stored as 0; 57600 is
    // index 5 and 115200 is index 6.
    for (const Case& c : {Case{2400, 0, 0}, Case{0, 0, 0}, Case{57600, 5, 57600}, Case{115200, 6, 115200}}) {
        SCOPED_TRACE(c.stored);
        config.baudRate = c.stored;
        ProjectSettingsForm form(project);
        EXPECT_EQ(form.BaudIndex(), c.index);
        EXPECT_EQ(ProjectSettingsForm::BaudRates().at(form.BaudIndex()),
                  c.closed == 0 ? QStringLiteral("HW-JP Define") : QString::number(c.closed));
        form.Close();
        EXPECT_EQ(config.baudRate, c.closed);
    }
    // Address index is the address minus 1 (12 is at 11, 247 at 246); 0 shows kNone and stays 0,
    // while the out-of-range 300 shows index 0 and is stored as 1.
    for (const Case& c : {Case{0, ProjectSettingsForm::kNone, 0}, Case{300, 0, 1}, Case{12, 11, 12}, Case{247, 246, 247}}) {
        SCOPED_TRACE(c.stored);
        config.slaveAddress = c.stored;
        ProjectSettingsForm form(project);
        EXPECT_EQ(form.AddressIndex(), c.index);
        form.Close();
        EXPECT_EQ(config.slaveAddress, c.closed);
    }
}

TEST_F(ProjectSettingsFormTest, TheHeaderBoxesWriteTheirByteAtOnceAndTheHiddenFieldsComeThrough)
{
    config.headerWord = 0x0000AB12; // HEAD1 0xAB, HEAD2 0x12
    config.crcEnable = 1;
    {
        ProjectSettingsForm form(project);
        // The touch key lock box sets byte 2 to 1 at once, without waiting for Close.
        form.ClickTouchKeyLock(true);
        EXPECT_EQ(config.headerWord, 0x0001AB12u);
        // Upside down sets byte 3 the same way; HEAD1 and HEAD2 are kept.
        form.ClickUpsideDown(true);
        EXPECT_EQ(config.headerWord, 0x0101AB12u);
        // Left with Esc: nothing else is applied.
    }
    // The header bytes written by the boxes remain, but the project is not marked modified.
    EXPECT_EQ(config.headerWord, 0x0101AB12u);
    EXPECT_EQ(project.modified, 0);

    ProjectSettingsForm form(project);
    // The form reads both boxes back from the header word.
    EXPECT_TRUE(form.TouchKeyLock());
    EXPECT_TRUE(form.UpsideDown());
    form.ClickTouchKeyLock(false);
    EXPECT_EQ(config.headerWord, 0x0100AB12u);
    form.Close();
    EXPECT_EQ(config.headerWord, 0x0100AB12u);
    // crcEnable, which has no control here, comes through Close unchanged.
    EXPECT_EQ(config.crcEnable, 1);
}

TEST_F(ProjectSettingsFormTest, DefaultSetsThePowerOnValuesOnly)
{
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(project.NewPage(), i);
    config.startPage = QStringLiteral("PG0001.QVL");
    config.commandPrompt = 1;
    config.slaveAddress = 9;
    config.headerWord = 0x01010000;
    config.baudRate = 9600;
    config.rtcMode = 0;
    ProjectSettingsForm form(project);
    // Default resets only the power-on values: backlight 40, buzzer 30, dim level 25, delay 10
    // minutes, RTC Enable and baud index 0.
    form.Default();
    EXPECT_EQ(form.Backlight(), 40);
    EXPECT_EQ(form.Buzzer(), 30);
    EXPECT_EQ(form.DimLevel(), 25);
    EXPECT_EQ(form.DelayText(), QStringLiteral("10"));
    EXPECT_EQ(ProjectSettingsForm::RtcModes().at(form.RtcIndex()), QStringLiteral("Enable"));
    EXPECT_EQ(form.BaudIndex(), 0);
    form.Close();
    // Start page, command prompt, slave address and header are kept.
    EXPECT_EQ(config.startPage, QStringLiteral("PG0001.QVL"));
    EXPECT_EQ(config.commandPrompt, 1);
    EXPECT_EQ(config.slaveAddress, 9);
    EXPECT_EQ(config.headerWord, 0x01010000u);
    // Baud index 0 is stored as 0, the delay as 600 seconds, and Enable as rtcMode 1.
    EXPECT_EQ(config.baudRate, 0);
    EXPECT_EQ(config.screenSaverDelay, 600);
    EXPECT_EQ(config.rtcMode, 1);
}

TEST_F(ProjectSettingsFormTest, CloseWritesConfigIniAndMarksTheProjectModified)
{
    config.slaveAddress = 12;
    config.commandPrompt = 1;
    // Close writes Config.ini into the resource folder; it is read back below.
    ProjectSettingsForm(project).Close();
    EXPECT_EQ(project.modified, 1);
    CProjectConfig read;
    ProjectIniFlags flags;
    ASSERT_TRUE(QFileInfo::exists(project.GetResourcePath() + QStringLiteral("Config.ini")));
    ASSERT_TRUE(read.ReadConfigIni(project.GetResourcePath(), flags));
    EXPECT_EQ(read.slaveAddress, 12);
    EXPECT_EQ(read.commandPrompt, 1);

    // A "Resource" that is a file: the values stay in the project and the file is named.
    const QString resource = project.GetResourcePath();
    QDir(resource).removeRecursively();
    // A file now has the resource folder's name, so Config.ini cannot be written.
    Write(resource.chopped(1), "not a folder");
    project.modified = 0;
    config.buzzer = 5;
    OutputCapture output;
    ProjectSettingsForm form(project);
    form.MoveBuzzer(33);
    // Close returns false, yet the buzzer value reaches the config and the project is marked
    // modified; one ERROR line names Config.ini.
    EXPECT_FALSE(form.Close());
    EXPECT_EQ(config.buzzer, 33);
    EXPECT_EQ(project.modified, 1);
    ASSERT_EQ(output.Texts().size(), 1);
    EXPECT_TRUE(output.Texts()[0].startsWith(QStringLiteral("ERROR:Can not write the file "))) << output.Texts()[0].toStdString();
    EXPECT_TRUE(output.Texts()[0].endsWith(QStringLiteral("Config.ini")));
}
