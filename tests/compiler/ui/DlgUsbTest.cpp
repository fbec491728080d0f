// The download window and its result box as a user meets them: texts in both languages, the
// Enter and Escape keys, the list, the bar, and the pictures the result box draws.
#include "compiler/DownloadFakes.h"

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "compiler/ui/DlgDownloadStatusBox.h"
#include "compiler/ui/DlgUsb.h"
#include "platform/Folders.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The caption passed to the dialog and expected again on its result box.
const QString kTitle = QStringLiteral("QELMAR QVL Graphics Editor V4.63");

class DlgUsbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        CMultilingual::FillAll(kLanguageEnglish);
        // The dialog's library folder gets an empty file named libhalvex.so.
        QDir().mkpath(m_tmp.filePath(QStringLiteral("lib")));
        WriteFile(m_tmp.filePath(QStringLiteral("lib/libhalvex.so")));
        Folders::SetLibraryFolder(m_tmp.filePath(QStringLiteral("lib")));
        // Two fake drives; the list shows the first one as "QELMAR ABCDEFGHI [ /media/m1 ]".
        drives.drives = {FakeDriveList::Drive("/media/m1"), FakeDriveList::Drive("/media/m2", "ZZZZ")};
        // A shown 800 × 600 owner for the dialog to sit on.
        owner.resize(800, 600);
        owner.show();
        // The dialog asks for its output folder through this callback. Its controller then uses
        // the fake drive list and the fake library instead of real ones.
        dialog = new CDlgUsb([this] { return m_tmp.filePath(QStringLiteral("Output")); }, kTitle, &owner);
        dialog->Controller().SetDrives(drives);
        dialog->Controller().SetLibrary(library);
    }
    void TearDown() override
    {
        // The language goes back to Chinese and the library folder is cleared, so later cases
        // start from that state.
        delete dialog;
        Folders::SetLibraryFolder({});
        CMultilingual::FillAll(kLanguageChinese);
    }
    void Open()
    {
        // StartDownload shows the dialog; the wait ensures it is on screen before keys and clicks
        // are sent.
        dialog->StartDownload();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    }

    QTemporaryDir m_tmp;
    FakeDriveList drives;
    FakeImageLibrary library;
    QWidget owner;
    CDlgUsb* dialog = nullptr;
    // Catches every output line for the whole case.
    OutputCapture output;
};

TEST_F(DlgUsbTest, MadeHiddenWithItsBoxesAndFollowsTheLanguage)
{
    // Before opening, the dialog is hidden. Restart is checked but cannot be changed, and Sync
    // Clock is unchecked and disabled.
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_TRUE(dialog->RestartBox()->isChecked());
    EXPECT_FALSE(dialog->RestartBox()->isEnabled());
    EXPECT_FALSE(dialog->SyncClockBox()->isChecked());
    EXPECT_FALSE(dialog->SyncClockBox()->isEnabled());
    EXPECT_TRUE(dialog->HiddenBar()->isHidden());
    const struct {
        int language;
        const char *caption, *devices, *commands, *restart, *sync, *verify, *start, *label;
    } texts[] = {
        {kLanguageChinese, "下载 ", "已连接的LCD设备", "COM命令", "重启设备", "同步时钟", "校验 ", "开始下载", "下载进度"},
        {kLanguageEnglish, "Download ", "Connected LCD Devices", "COM Commands", "Restart Device", "Sync Clock", "Verify ",
            "Start Download", "Download Progress"},
    };
    for (const auto& t : texts) {
        CMultilingual::FillAll(t.language);
        // Relabel rereads the texts after FillAll changes the language. The window title and the
        // download group share one caption, trailing space included.
        dialog->Relabel();
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(t.caption));
        EXPECT_EQ(dialog->DevicesGroup()->title(), QString::fromUtf8(t.devices));
        EXPECT_EQ(dialog->DownloadGroup()->title(), QString::fromUtf8(t.caption));
        EXPECT_EQ(dialog->CommandsGroup()->title(), QString::fromUtf8(t.commands));
        EXPECT_EQ(dialog->RestartBox()->text(), QString::fromUtf8(t.restart));
        EXPECT_EQ(dialog->SyncClockBox()->text(), QString::fromUtf8(t.sync));
        EXPECT_EQ(dialog->VerifyBox()->text(), QString::fromUtf8(t.verify));
        EXPECT_EQ(dialog->StartButton()->text(), QString::fromUtf8(t.start));
        EXPECT_EQ(dialog->ProgressLabel()->text(), QString::fromUtf8(t.label));
    }
}

TEST_F(DlgUsbTest, TheListShowsTheDrivesAndTheClickedOneIsStarted)
{
    Open();
    // Opening starts the timer and lists both drives, with the first row selected.
    EXPECT_TRUE(dialog->Timer()->isActive());
    ASSERT_EQ(dialog->DriveList()->count(), 2);
    EXPECT_EQ(dialog->DriveList()->item(0)->text(), QStringLiteral("QELMAR ABCDEFGHI [ /media/m1 ]"));
    EXPECT_EQ(dialog->DriveList()->currentRow(), 0);
    QListWidget* list = dialog->DriveList();
    // Clicking the second row makes it the chosen drive, and Start then copies to /media/m2 only.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(dialog->Controller().ChosenIndex(), 1);
    QTest::mouseClick(dialog->StartButton(), Qt::LeftButton);
    ASSERT_EQ(library.copies.size(), 1u);
    EXPECT_EQ(library.copies[0].root, QStringLiteral("/media/m2"));
    // While copying, Start reads "Downloading..." and it and the Verify box are disabled.
    EXPECT_EQ(dialog->StartButton()->text(), QStringLiteral("Downloading..."));
    EXPECT_FALSE(dialog->StartButton()->isEnabled());
    EXPECT_FALSE(dialog->VerifyBox()->isEnabled());

    // The bar follows the progress and stands full for the states above 100.
    for (const auto& [progress, shown] : {std::pair{37u, 37}, {115u, 100}, {100u, 100}}) {
        // Each tick shows the progress on the bar. 37 shows as 37, and both 115 and 100 show as
        // 100.
        library.progress = progress;
        dialog->Controller().OnTick();
        EXPECT_EQ(dialog->ProgressBar()->value(), shown);
    }
    // After the full bar the result box appears with the dialog's caption.
    ASSERT_NE(dialog->ResultBox(), nullptr);
    EXPECT_TRUE(dialog->ResultBox()->isVisible());
    EXPECT_EQ(dialog->ResultBox()->windowTitle(), kTitle);
    dialog->ResultBox()->OkButton()->click();
    // The box goes away only after the click's events run, so the check polls until the pointer is
    // null and Start is enabled again.
    QTRY_COMPARE(dialog->ResultBox(), nullptr);
    EXPECT_TRUE(dialog->StartButton()->isEnabled());
}

TEST_F(DlgUsbTest, EnterCancelsWhileTheButtonIsDisabledAndEscapeRunsTheCloseRules)
{
    Open();
    // Return on the dialog presses Start.
    QTest::keyClick(dialog, Qt::Key_Return); // Start
    ASSERT_EQ(library.copies.size(), 1u);
    library.progress = 40;
    dialog->Controller().OnTick();
    // Enter from the focused list, with Start disabled, asks for a cancel. The next tick carries
    // it out, counts one cancel and enables Start again.
    QTest::keyClick(dialog->DriveList(), Qt::Key_Enter); // the cancel, from the focused list
    EXPECT_EQ(dialog->Controller().CurrentState(), DownloadController::kCancelAsked);
    dialog->Controller().OnTick();
    EXPECT_EQ(library.cancels, 1);
    EXPECT_TRUE(dialog->StartButton()->isEnabled());

    // A second copy at 40 with the module there: Escape only shows the message.
    QTest::keyClick(dialog, Qt::Key_Return);
    library.progress = 40;
    dialog->Controller().OnTick();
    // With the drive still listed at 40 per cent, Escape leaves the window open and shows a
    // message box.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_NE(dialog->MessageBox(), nullptr);
    EXPECT_EQ(dialog->MessageBox()->text(), QStringLiteral("Downloading... Please don't close the window"));
    dialog->MessageBox()->accept();

    // The module gone: Escape hides the window and cancels the copy.
    drives.drives.clear();
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_FALSE(dialog->Timer()->isActive());
    EXPECT_EQ(library.cancels, 2);
}

TEST_F(DlgUsbTest, F9FocusIsOnlyTakenWhileShown)
{
    // While the dialog is hidden, FocusStartIfShown returns false.
    EXPECT_FALSE(dialog->FocusStartIfShown());
    Open();
    dialog->DriveList()->setFocus();
    EXPECT_TRUE(dialog->FocusStartIfShown());
    // The focus change may arrive on a later event, so the check polls.
    QTRY_VERIFY(dialog->StartButton()->hasFocus());
}

// The colour at the centre of a result picture.
QColor PictureCentre(const QImage& image, int left)
{
    // Above the tick and the cross, inside the disc.
    return image.pixelColor(left + CDlgDownloadStatusBox::kPictureSize / 2, CDlgDownloadStatusBox::kPictureTop + 6);
}

TEST(DlgDownloadStatusBox, DrawsOneOrTwoPicturesWithTheirTexts)
{
    // The result box texts are checked in English; Chinese is set back at the end.
    CMultilingual::FillAll(kLanguageEnglish);
    const struct {
        DownloadResult result;
        std::vector<bool> greens;
    } cases[] = {
        {{1, true, false}, {true}},
        {{1, false, false}, {false}},
        {{2, true, true}, {true, true}},
        {{2, true, false}, {true, false}},
    };
    for (const auto& c : cases) {
        CDlgDownloadStatusBox box(c.result, kTitle);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        EXPECT_EQ(box.OkButton()->text(), QStringLiteral("Ok"));
        const QImage image = box.grab().toImage();
        const QList<int> lefts = box.PictureLefts();
        ASSERT_EQ(lefts.size(), static_cast<qsizetype>(c.greens.size()));
        const int w = box.frameGeometry().width();
        // One picture sits at half the width minus 20, and two sit at half minus 80 and half plus
        // 40.
        if (c.result.mode == 1)
            EXPECT_EQ(lefts[0], w / 2 - 20);
        else
            EXPECT_EQ(lefts, (QList<int>{w / 2 - 80, w / 2 + 40}));
        for (size_t i = 0; i < c.greens.size(); ++i) {
            const QColor colour = PictureCentre(image, lefts[static_cast<qsizetype>(i)]);
            // A picture counts as green when green beats red by more than 60, and as red the other
            // way round.
            if (c.greens[i])
                EXPECT_GT(colour.green(), colour.red() + 60) << colour.name().toStdString();
            else
                EXPECT_GT(colour.red(), colour.green() + 60) << colour.name().toStdString();
        }
        // Some text is drawn below each picture.
        for (int left : lefts) {
            bool inked = false;
            // A pixel with grey below 100 in a 14-row band from kTextTop, between 20 left and 60
            // right of the picture's left edge, shows that text was drawn.
            for (int y = CDlgDownloadStatusBox::kTextTop; y < CDlgDownloadStatusBox::kTextTop + 14 && !inked; ++y)
                for (int x = left - 20; x < left + 60 && !inked; ++x)
                    inked = qGray(image.pixel(x, y)) < 100;
            EXPECT_TRUE(inked);
        }
    }
    CMultilingual::FillAll(kLanguageChinese);
}

} // namespace
