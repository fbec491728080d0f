// The editor's start-up and exit: settings files, the main window, the command line.
#include "FrameFixture.h"

#include <QDockWidget>
#include <QFile>
#include <QMenuBar>

#include "app/CommandIds.h"
#include "app/ui/Application.h"
#include "app/ui/FrameWiring.h"
#include "properties/PaneGrids.h"
#include "properties/ui/PropertiesWnd.h"
#include "support/Files.h"

namespace {

// gtest builds a new fixture for each test, so the folders and the recorded commands never carry
// over from one test to the next.
class StartupTest : public ::testing::Test {
protected:
    // The language tables are shared by all tests; refilling them with Chinese means a test that
    // started in English leaves no English texts for later tests.
    void TearDown() override { CMultilingual::FillAll(kLanguageChinese); }

    // Starts the editor with the arguments and lets the posted messages arrive.
    void Start(CKDSPDemoApp& app, const QStringList& arguments)
    {
        // The recorder is set before InitInstance, so every start-up step, including the posted
        // ones delivered next, lands in this fixture's FakeCommands.
        app.SetCommands(&commands);
        ASSERT_TRUE(app.InitInstance(arguments));
        QCoreApplication::sendPostedEvents();
    }

    // This gives a path in the user config folder, where start-up looks for config.ini, data.bin
    // and profile.ini.
    QString UserFile(const QString& name) const { return Folders::UserConfigFolder() + name; }

    TempUserFolders folders;
    FakeCommands commands;
};

// This is a default state with only the language changed, so a test can write a data.bin that Load
// accepts and compare written files against it.
QByteArray EditorStateBytes(int language)
{
    EditorState state;
    state.language = language;
    return state.ToBytes();
}

} // namespace

TEST_F(StartupTest, SettingsFilesReachTheProjectAndTheWindow)
{
    // 300 is above the touch-key default of 256 and below the largest value, so the limit is taken
    // instead of being reset.
    WriteFile(UserFile(QStringLiteral("config.ini")), "[ELEMENT_NUMBER_CONFIG]\nMAX_TPK=300;\n");
    WriteFile(UserFile(QStringLiteral("data.bin")), EditorStateBytes(kLanguageEnglish));
    CKDSPDemoApp app;
    Start(app, {QStringLiteral("qvl-editor")});

    EXPECT_EQ(app.limits[kLimitTouchKey], 300);
    // The project holds its own copy of the limits, and it must match the application's.
    EXPECT_EQ(app.project.Limits()[kLimitTouchKey], 300);
    CMainFrame* frame = app.MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    // data.bin set the language to English, so the menus and docks are built with English texts.
    EXPECT_EQ(frame->menuBar()->actions().at(0)->text(), QStringLiteral("&File"));
    EXPECT_EQ(frame->ResourceDock()->windowTitle(), QStringLiteral("Project Resources"));
    EXPECT_EQ(frame->PropertiesDock()->windowTitle(), QStringLiteral("Properties"));
    EXPECT_EQ(app.project.MainFrame(), frame);

    // No file named: the welcome step, once, with the window already shown.
    EXPECT_EQ(commands.welcomes, 1);
    // The recorder logs the window's visibility each time the welcome step runs, so this one entry
    // means it ran once, after the frame was shown.
    EXPECT_EQ(commands.visibleAtStart, std::vector<bool>{true});
    EXPECT_TRUE(commands.opened.isEmpty());

    // At exit "data.bin" is 312 bytes with its reserved bytes zero.
    app.editorState.language = kLanguageChinese;
    // The language is changed after start-up, so the file written at exit must reflect the state
    // at exit, not the one that was loaded.
    ASSERT_TRUE(app.ExitInstance());
    const QByteArray written = ReadFile(UserFile(QStringLiteral("data.bin")));
    ASSERT_EQ(written.size(), 312);
    // Comparing with a fresh serialization shows that nothing else from the loaded file leaks into
    // the written one.
    EXPECT_EQ(written, EditorStateBytes(kLanguageChinese));
}

TEST_F(StartupTest, AnExistingProjectFileIsOpenedAfterTheWindowIsShown)
{
    const QString file = folders.root + QStringLiteral("Demo/Demo.qpj");
    QDir().mkpath(folders.root + QStringLiteral("Demo"));
    // The empty project file sits in a folder of its own under the temporary root.
    WriteFile(file);
    CKDSPDemoApp app;
    Start(app, {QStringLiteral("qvl-editor"), file});
    EXPECT_EQ(commands.opened, QStringList{file});
    EXPECT_EQ(commands.visibleAtStart, std::vector<bool>{true});
    EXPECT_EQ(commands.welcomes, 0);
    // projectPath keeps the argument exactly as it was given.
    EXPECT_EQ(app.projectPath, file);
}

TEST_F(StartupTest, ANamedPathThatIsNoReadableFileOpensNothingAndShowsNoWelcome)
{
    // The loop covers three paths: a missing file, a folder, and a file that cannot be read.
    const QString unreadable = folders.root + QStringLiteral("locked.qpj");
    WriteFile(unreadable);
    // Only the owner's write bit is left, so an ordinary user cannot read the file.
    QFile::setPermissions(unreadable, QFileDevice::WriteOwner);
    QStringList paths = {folders.root + QStringLiteral("missing.qpj"), folders.root};
    if (!QFileInfo(unreadable).isReadable()) // permissions do not bind the superuser
        paths << unreadable;
    for (const QString& path : paths) {
        SCOPED_TRACE(qPrintable(path));
        // The fixture's recorder is reused on every pass, so it is cleared here; the new app is
        // given the same object by Start.
        commands = FakeCommands();
        CKDSPDemoApp app;
        Start(app, {QStringLiteral("qvl-editor"), path});
        EXPECT_TRUE(app.MainFrame()->isVisible());
        EXPECT_TRUE(commands.opened.isEmpty());
        EXPECT_EQ(commands.welcomes, 0);
        // Even when nothing is opened, projectPath still holds the path that was named.
        EXPECT_EQ(app.projectPath, path);
    }
}

TEST_F(StartupTest, DamagedSettingsFilesGiveTheDefaultsAndTheStartGoesOn)
{
    // The length of 40 keeps the embedded NUL and cuts the text before the last line's '=', so no
    // value can be read from it.
    WriteFile(UserFile(QStringLiteral("config.ini")), QByteArray("\xff\x00garbage\n[ELEMENT_NUMBER_CONFIG]\nMAX_TPK=", 40));
    // 20 bytes without the file's header count as a foreign file.
    WriteFile(UserFile(QStringLiteral("data.bin")), QByteArray(20, '\x7f'));
    // ApplicationLook is not a number, so the skin cannot be read from this profile.
    WriteFile(UserFile(QStringLiteral("profile.ini")), "[General]\nApplicationLook=not a number\n");
    CKDSPDemoApp app;
    Start(app, {QStringLiteral("qvl-editor")});
    EXPECT_EQ(app.limits.slots, ElementLimits::Defaults());
    EXPECT_EQ(app.editorState, EditorState());
    // This is the skin the frame gets when ApplicationLook cannot be read.
    EXPECT_EQ(app.MainFrame()->Skin(), 215);
    EXPECT_TRUE(app.MainFrame()->isVisible());
    // Chinese by default.
    EXPECT_EQ(app.MainFrame()->menuBar()->actions().at(0)->text(), QStringLiteral("文件(&F)"));
}

TEST_F(StartupTest, AnUnknownLanguageStartsWithTheChineseTablesAndLeavesTheLocale)
{
    const QLocale before;
    // A German default locale lets the test see whether start-up changes the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CMultilingual::FillAll(kLanguageChinese); // the tables as the program starts
    // Language 2 is neither of the two languages the other tests use.
    WriteFile(UserFile(QStringLiteral("data.bin")), EditorStateBytes(2));
    CKDSPDemoApp app;
    Start(app, {QStringLiteral("qvl-editor")});
    // The unknown value is kept in the state, not replaced.
    EXPECT_EQ(app.editorState.language, 2);
    EXPECT_EQ(ui().strPropGeneral, QStringLiteral("一般"));
    EXPECT_EQ(app.MainFrame()->menuBar()->actions().at(0)->text(), QStringLiteral("文件(&F)"));
    EXPECT_EQ(QLocale().language(), QLocale::German);
    EXPECT_FALSE(app.MainFrame()->Action(Command::kLanguageChinese)->isChecked());
    // With an unknown language, neither language action is checked.
    EXPECT_FALSE(app.MainFrame()->Action(Command::kLanguageEnglish)->isChecked());
    // The panes take the tables' texts once they are made, the pop-up pair's names with them.
    const PropertiesPane& pane = app.Wiring()->PropertiesView().pane();
    EXPECT_EQ(pane.grid(PaneGrid::kPopWindow)->group(0)->sub(0)->text(), QStringLiteral("自定义窗口"));
    EXPECT_EQ(pane.grid(PaneGrid::kPopTitle)->group(0)->sub(0)->text(), QStringLiteral("自定义标题"));
    EXPECT_EQ(pane.grid(PaneGrid::kTachometer)->group(0)->name(), QStringLiteral("一般"));
    // The default locale is restored so later tests see the one saved before.
    QLocale::setDefault(before);
}
