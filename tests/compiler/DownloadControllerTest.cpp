// The download window's logic over a recording window, a fake drive list and a fake image
// library: the final codes and their lines, cancel and close, the module-gone check, the list,
// a start that cannot begin, and the verify on its own thread.
#include "DownloadFakes.h"

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "platform/Folders.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

// Fixture that joins a DownloadController to the recording window, the fake drive list and the
// fake image library. Tests then read back what those fakes were told and which lines
// OutputCapture collected.
class DownloadControllerTest : public ::testing::Test {
protected:
    // The library folder points at a temporary folder that holds an empty libhalvex.so. One module
    // drive at /media/m1 is present by default. English texts are filled because the expected
    // lines below are written in English.
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        CMultilingual::FillAll(kLanguageEnglish);
        // Start looks for the library file before it starts anything.
        QDir().mkpath(m_tmp.filePath(QStringLiteral("lib")));
        WriteFile(m_tmp.filePath(QStringLiteral("lib/libhalvex.so")));
        Folders::SetLibraryFolder(m_tmp.filePath(QStringLiteral("lib")));
        m_output = m_tmp.filePath(QStringLiteral("work/Output"));
        drives.drives = {FakeDriveList::Drive("/media/m1")};
    }
    void TearDown() override
    {
        // Clearing the library folder and switching back to Chinese undoes the global state that
        // SetUp changed, so later tests don't inherit it.
        Folders::SetLibraryFolder({});
        CMultilingual::FillAll(kLanguageChinese);
    }

    std::unique_ptr<DownloadController> Open()
    {
        // The output folder is given as a lambda that reads m_output when it is called, so a test
        // can change m_output before a start. Initialise must run before OpenForDownload, and both
        // must run before any tick or start.
        auto controller = std::make_unique<DownloadController>(window, drives, library, [this] { return m_output; });
        controller->Initialise();
        controller->OpenForDownload();
        return controller;
    }
    // Opens the window and starts a copy onto the first drive.
    std::unique_ptr<DownloadController> StartCopy()
    {
        auto controller = Open();
        controller->OnStartDownload();
        return controller;
    }
    // The idle state as a whole: state kIdle, not running, the start button shown with its normal
    // text and enabled, the progress label restored and the Verify box enabled again.
    void ExpectIdle(const DownloadController& controller)
    {
        EXPECT_EQ(controller.CurrentState(), DownloadController::kIdle);
        EXPECT_FALSE(controller.Running());
        EXPECT_EQ(window.button, ui().strDlgStartDownload);
        EXPECT_TRUE(window.buttonEnabled);
        EXPECT_EQ(window.label, ui().strDlgDownloadProgress);
        EXPECT_TRUE(window.verifyEnabled);
    }
    // Runs queued calls until `done` or a few seconds pass.
    template <typename Done>
    void ProcessUntil(Done done)
    {
        // The 10-second cap stops a hung verify thread from blocking the test forever.
        // processEvents runs the queued calls that the verify thread posts back to this thread.
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    QTemporaryDir m_tmp;
    QString m_output;
    RecordingDownloadWindow window;
    FakeDriveList drives;
    FakeImageLibrary library;
    OutputCapture output;
};

// Codes 111 and 222 give the same code-222 line, 777 and 778 both give the 777 line, and 150 gives
// only the generic failure text. Each case runs in both languages.
TEST_F(DownloadControllerTest, FinalCodesGiveTheirLinesAndResultInBothLanguages)
{
    const struct {
        quint32 code;
        const char* english;
        const char* chinese;
        bool success;
    } cases[] = {
        {100, "Download Successfully!", "下载成功!", true},
        {111, "ERROR:Download failed.ERROR:(Code 222)QPNL directory invalid", "错误:下载失败。错误:(代码222)QPNL目录无效", false},
        {222, "ERROR:Download failed.ERROR:(Code 222)QPNL directory invalid", "错误:下载失败。错误:(代码222)QPNL目录无效", false},
        {333, "ERROR:Download failed.ERROR:(Code 333)format.bin is missing", "错误:下载失败。错误:(代码333)format.bin丢失", false},
        {444, "ERROR:Download failed.ERROR:(Code 444)format.bin is corrupted", "错误:下载失败。错误:(代码444)format.bin已损坏", false},
        {555, "ERROR:Download failed.ERROR:(Code 555)Thread State is 0", "错误:下载失败。错误:(代码555)线程状态为0", false},
        {666, "ERROR:Download failed.ERROR:(Code 666)Copy failed!", "错误:下载失败。错误:(代码666)复制失败!", false},
        {777, "ERROR:Download failed.ERROR:(Code 777)No valid destination Drive/Vistra Module found",
            "错误:下载失败。错误:(代码777)没有找到有效的目标驱动器/Vistra模块", false},
        {778, "ERROR:Download failed.ERROR:(Code 777)No valid destination Drive/Vistra Module found",
            "错误:下载失败。错误:(代码777)没有找到有效的目标驱动器/Vistra模块", false},
        {150, "ERROR:Download failed.", "错误:下载失败。", false},
    };
    for (int language : {kLanguageEnglish, kLanguageChinese}) {
        CMultilingual::FillAll(language);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "code " << c.code << " language " << language);
            // The window and library are rebuilt for every case, so the copies and results counts
            // start at zero each time.
            window = RecordingDownloadWindow();
            library = FakeImageLibrary();
            auto controller = StartCopy();
            ASSERT_EQ(library.copies.size(), 1u);
            // Only the lines written after this point, by this case's ticks, are compared.
            const int before = static_cast<int>(output.Texts().size());
            // 99 is not a final value, so the bar shows it and the copy keeps running until the
            // final code arrives at the next tick.
            library.progress = 99;
            controller->OnTick();
            EXPECT_EQ(window.barValue, 99);
            EXPECT_TRUE(controller->Running());
            library.progress = c.code;
            controller->OnTick();
            EXPECT_EQ(window.barValue, c.success ? 100 : 0); // a failure resets the bar
            EXPECT_EQ(output.Texts().mid(before),
                QStringList{QString::fromUtf8(language == kLanguageEnglish ? c.english : c.chinese)});
            ASSERT_EQ(window.results.size(), 1u);
            EXPECT_EQ(window.results[0].mode, 1);
            EXPECT_EQ(window.results[0].downloadSuccess, c.success);
            // A final code must unload the library exactly once, which is checked through both the
            // counter and the loaded flag.
            EXPECT_EQ(library.unloads, 1);
            EXPECT_FALSE(library.loaded);
            ExpectIdle(*controller);
        }
    }
}

// Starting disables the button and the Verify box and resets the hidden bar once. States 114 and
// 115 are not final: the bar shows 100, but no result comes and nothing is unloaded.
TEST_F(DownloadControllerTest, IntermediateStatesFillTheBarAndPollingGoesOn)
{
    auto controller = StartCopy();
    EXPECT_EQ(window.button, QStringLiteral("Downloading..."));
    EXPECT_FALSE(window.buttonEnabled);
    EXPECT_FALSE(window.verifyEnabled);
    EXPECT_EQ(window.hiddenBarResets, 1);
    for (quint32 state : {114u, 115u}) {
        library.progress = state;
        controller->OnTick();
        EXPECT_EQ(window.barValue, 100);
        EXPECT_TRUE(controller->Running());
        EXPECT_TRUE(window.results.empty());
    }
    EXPECT_EQ(library.unloads, 0);
}

// The failure detail comes after the code's line, as the last line. The fake gives a detail only
// while loaded, so this passes only if the controller asks for the detail before it unloads.
TEST_F(DownloadControllerTest, AFailureWritesTheLibrarysDetailAsItsOwnLine)
{
    auto controller = StartCopy();
    library.detail = {4, 0, QStringLiteral("QPNL/Pages.bin")}; // no room
    library.progress = 666;
    controller->OnTick();
    const QStringList lines = output.Texts();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("ERROR:Download failed.ERROR:(Code 666)Copy failed!"));
    EXPECT_TRUE(lines.last().contains(QStringLiteral("QPNL/Pages.bin"))) << lines.last().toStdString();
}

// A start while a transfer runs only sets kCancelAsked. The library's Cancel is called at the
// following tick, which returns to idle with the bar at 0 and no result.
TEST_F(DownloadControllerTest, EnterDuringATransferCancelsAtTheNextTick)
{
    auto controller = StartCopy();
    library.progress = 40;
    controller->OnTick();
    controller->OnStartDownload(); // the Enter key while the button is disabled
    EXPECT_EQ(controller->CurrentState(), DownloadController::kCancelAsked);
    controller->OnTick();
    EXPECT_EQ(library.cancels, 1);
    EXPECT_EQ(library.unloads, 0); // collected at the next start
    ExpectIdle(*controller);
    EXPECT_TRUE(window.results.empty());
    EXPECT_EQ(window.barValue, 0);
}

// While the module drive is still listed, closing at 40 percent only shows the warning. The window
// stays open, the copy goes on and nothing is cancelled.
TEST_F(DownloadControllerTest, EscapeAtFortyKeepsTheWindowWhileTheModuleIsThere)
{
    auto controller = StartCopy();
    library.progress = 40;
    controller->OnTick();
    controller->OnClose();
    EXPECT_EQ(window.messages, QStringList{QStringLiteral("Downloading... Please don't close the window")});
    EXPECT_TRUE(window.shown);
    EXPECT_TRUE(controller->InUse());
    EXPECT_TRUE(controller->Running());
    EXPECT_EQ(library.cancels, 0);
}

// An empty drive list makes the module check fail at close time. The window is hidden, the timer
// is stopped and the copy is cancelled once, leaving the controller idle.
TEST_F(DownloadControllerTest, EscapeAtFortyWithoutTheModuleHidesTheWindowAndCancels)
{
    auto controller = StartCopy();
    library.progress = 40;
    controller->OnTick();
    drives.drives.clear();
    controller->OnClose();
    EXPECT_TRUE(window.messages.isEmpty());
    EXPECT_FALSE(window.shown);
    EXPECT_TRUE(window.activatedMain);
    EXPECT_TRUE(window.timerStopped);
    EXPECT_FALSE(controller->InUse());
    EXPECT_EQ(library.cancels, 1);
    ExpectIdle(*controller);
}

// Open writes the connected line once. With no module, the window survives two idle ticks and
// closes at the third, which writes the disconnected line and resets TickCount to 0.
TEST_F(DownloadControllerTest, TheThirdIdleTickWithoutAModuleClosesWithTheDisconnectedLine)
{
    auto controller = Open();
    ASSERT_TRUE(window.shown);
    EXPECT_EQ(output.Texts(), QStringList{QStringLiteral("SUCCESS:QELMAR Vistra device is connected")});
    drives.drives.clear();
    controller->OnTick();
    controller->OnTick();
    EXPECT_TRUE(window.shown);
    controller->OnTick();
    EXPECT_FALSE(window.shown);
    EXPECT_FALSE(controller->InUse());
    EXPECT_EQ(output.Texts().last(), QStringLiteral("SUCCESS:QELMAR Vistra device is disconnected"));
    EXPECT_EQ(controller->TickCount(), 0);
}

TEST_F(DownloadControllerTest, OpeningWithoutAModuleSaysSoAndStaysHidden)
{
    drives.drives.clear();
    auto controller = Open();
    EXPECT_FALSE(window.shown);
    EXPECT_FALSE(controller->InUse());
    EXPECT_EQ(output.Texts(), QStringList{QStringLiteral("ERROR:QELMAR Vistra device not found!")});
    // The timer keeps running but does nothing while the window is not in use.
    for (int i = 0; i < 3; ++i)
        controller->OnTick();
    // One line still means the three ticks wrote nothing.
    EXPECT_EQ(output.Texts().size(), 1);
}

// The fake vendor ends in two spaces, yet each entry shows one space before the product and the
// root in brackets. The chosen index survives a rescan, and the start receives that drive's root,
// its mode 1 and the lambda's output folder.
TEST_F(DownloadControllerTest, TheListKeepsTheChosenEntryAndStartsOnItsRealRoot)
{
    drives.drives = {FakeDriveList::Drive("/media/a [ x ]", "AAAA"), FakeDriveList::Drive("/media/b", "BBBB", 1)};
    auto controller = Open();
    EXPECT_EQ(window.entries,
        (QStringList{QStringLiteral("QELMAR AAAA [ /media/a [ x ] ]"), QStringLiteral("QELMAR BBBB [ /media/b ]")}));
    EXPECT_EQ(window.selected, 0);
    controller->OnSelectionChanged(1);
    controller->ShowIfModulePresent(); // a rescan
    EXPECT_EQ(window.selected, 1);
    EXPECT_EQ(controller->ChosenIndex(), 1);
    controller->OnStartDownload();
    ASSERT_EQ(library.copies.size(), 1u);
    EXPECT_EQ(library.copies[0].root, QStringLiteral("/media/b"));
    EXPECT_EQ(library.copies[0].mode, 1);
    EXPECT_EQ(library.copies[0].output, m_output);
    // Progress 100 ends the first copy, so the second start below is accepted.
    library.progress = 100;
    controller->OnTick();

    // The first drive, whose mount point holds brackets, starts on its own root.
    controller->OnSelectionChanged(0);
    controller->OnStartDownload();
    ASSERT_EQ(library.copies.size(), 2u);
    // The root is taken whole, bracketed text and all, not cut at the bracket that follows it in
    // the entry text.
    EXPECT_EQ(library.copies[1].root, QStringLiteral("/media/a [ x ]"));
}

// The start-failure text is written as the last line, as it stands. The fake recorded nothing for
// the failed start, so the copy that follows is the first one in `copies`.
TEST_F(DownloadControllerTest, AStartThatCannotBeginSaysWhyAndReturnsToIdle)
{
    library.startFailure = QStringLiteral("ERROR:The module drive /media/m1 can not be used");
    auto controller = StartCopy();
    EXPECT_EQ(output.Texts().last(), library.startFailure);
    ExpectIdle(*controller);
    EXPECT_TRUE(window.results.empty());
    // The next start goes on as usual.
    library.startFailure.clear();
    controller->OnStartDownload();
    EXPECT_EQ(library.copies.size(), 1u);
    EXPECT_TRUE(controller->Running());
}

// Pointing the library folder at a folder that doesn't exist makes the file check fail. The
// message box text appears and the library is never asked to copy.
TEST_F(DownloadControllerTest, WithoutTheLibraryFileStartShowsTheMessageAndStartsNothing)
{
    Folders::SetLibraryFolder(m_tmp.filePath(QStringLiteral("nothing")));
    auto controller = StartCopy();
    EXPECT_EQ(window.messages, QStringList{QStringLiteral("Error: libhalvex.so is missing!")});
    EXPECT_TRUE(library.copies.empty());
    EXPECT_EQ(controller->CurrentState(), DownloadController::kIdle);
}

// Only first-level subfolders of QPNL and Font are named: "deeper" and IMG are not. The warnings
// come only after a start the library accepted, which is why the failed start first writes none.
TEST_F(DownloadControllerTest, EachSubfolderOfQpnlAndFontIsNamedInAWarningOnceTheCopyStarts)
{
    for (const char* folder : {"/QPNL/old", "/Font/spare fonts/deeper", "/IMG"})
        QDir().mkpath(m_output + QLatin1String(folder));
    WriteFile(m_output + QStringLiteral("/QPNL/a.bin"), "a");
    library.startFailure = QStringLiteral("ERROR:The module drive /media/m1 can not be used");
    auto controller = StartCopy();
    EXPECT_EQ(output.Texts().last(), library.startFailure); // nothing is copied: no warning
    library.startFailure.clear();
    const int before = static_cast<int>(output.Texts().size());
    controller->OnStartDownload();
    ASSERT_EQ(library.copies.size(), 1u);
    EXPECT_EQ(output.Texts().mid(before), QStringList({QStringLiteral("WARNING:The subfolder QPNL/old is not written!"),
                                              QStringLiteral("WARNING:The subfolder Font/spare fonts is not written!")}));
}

// The output folder and the drive hold the same five files each. The drive is the only module, and
// Verify is ticked so that a finished copy goes on to a verify.
class DownloadVerifyTest : public DownloadControllerTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DownloadControllerTest::SetUp());
        m_drive = m_tmp.filePath(QStringLiteral("drive"));
        for (const QString& root : {m_output, m_drive}) {
            QDir().mkpath(root + QStringLiteral("/QPNL"));
            QDir().mkpath(root + QStringLiteral("/Font"));
            // Each file's content is its own relative name, so rewriting one file makes it differ
            // from its counterpart.
            for (const char* name : {"QPNL/a.bin", "QPNL/b.bin", "QPNL/c.bin", "Font/f0.bin", "Font/f1.bin"})
                WriteFile(root + u'/' + QLatin1String(name), name);
        }
        drives.drives = {FakeDriveList::Drive(m_drive.toStdString())};
        window.verifyTicked = true;
    }
    // Copies with Verify ticked and waits for the verify's end.
    void CopyAndVerify(DownloadController& controller)
    {
        controller.OnStartDownload();
        library.progress = 100;
        controller.OnTick();
        EXPECT_EQ(window.button, QStringLiteral("Verify ..."));
        EXPECT_FALSE(window.buttonEnabled);
        EXPECT_TRUE(controller.Verifying());
        ProcessUntil([&] { return !controller.Verifying(); });
    }
    QString m_drive;
};

// The bar range 1..5 follows the five file pairs and ends at 5. The result has mode 2 with both
// flags true. Running twice shows that the controller returns fully to idle after a verify.
TEST_F(DownloadVerifyTest, AnEqualDriveVerifiesTwiceInARow)
{
    auto controller = Open();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        CopyAndVerify(*controller);
        EXPECT_EQ(window.label, QStringLiteral("Verify progress"));
        EXPECT_EQ(window.barMinimum, 1);
        EXPECT_EQ(window.barMaximum, 5);
        EXPECT_EQ(window.barValue, 5);
        ASSERT_EQ(window.results.size(), static_cast<size_t>(run));
        EXPECT_EQ(window.results.back().mode, 2);
        EXPECT_TRUE(window.results.back().downloadSuccess);
        EXPECT_TRUE(window.results.back().verifySuccess);
        EXPECT_EQ(controller->CurrentState(), DownloadController::kIdle);
        EXPECT_EQ(window.button, ui().strDlgStartDownload);
        EXPECT_TRUE(window.verifyEnabled);
    }
    // In verify mode the plain success line is never written.
    EXPECT_FALSE(output.Texts().contains(QStringLiteral("Download Successfully!")));
}

// Only b.bin on the drive differs. The copy counts as a success while the verify fails, and the
// unplugged line is written.
TEST_F(DownloadVerifyTest, AChangedFileFailsTheVerifyWithTheUnpluggedLine)
{
    WriteFile(m_drive + QStringLiteral("/QPNL/b.bin"), "changed");
    auto controller = Open();
    CopyAndVerify(*controller);
    EXPECT_EQ(output.Texts().last(),
        QStringLiteral("ERROR:The Vistra device is unplugged and data verification is not successful!"));
    ASSERT_EQ(window.results.size(), 1u);
    EXPECT_EQ(window.results[0].mode, 2);
    EXPECT_TRUE(window.results[0].downloadSuccess);
    EXPECT_FALSE(window.results[0].verifySuccess);
}

// With zero files the bar's range is 1..1, not 1..0.
TEST_F(DownloadVerifyTest, NoFilesToVerifyGiveTheBarARangeOfOne)
{
    for (const QString& root : {m_output, m_drive})
        for (const char* name : {"QPNL/a.bin", "QPNL/b.bin", "QPNL/c.bin", "Font/f0.bin", "Font/f1.bin"})
            QFile::remove(root + u'/' + QLatin1String(name));
    auto controller = Open();
    CopyAndVerify(*controller);
    EXPECT_EQ(window.barMinimum, 1);
    EXPECT_EQ(window.barMaximum, 1);
    ASSERT_EQ(window.results.size(), 1u);
    EXPECT_TRUE(window.results[0].verifySuccess);
}

// Closing during a verify hides the window without the warning, and the result still reaches the
// window once the thread ends.
TEST_F(DownloadVerifyTest, EscapeDuringAVerifyHidesTheWindowAndTheResultStillComes)
{
    auto controller = Open();
    controller->OnStartDownload();
    library.progress = 100;
    controller->OnTick();
    controller->OnClose();
    EXPECT_TRUE(window.messages.isEmpty());
    EXPECT_FALSE(window.shown);
    ProcessUntil([&] { return !window.results.empty(); });
    ASSERT_EQ(window.results.size(), 1u);
    EXPECT_EQ(window.results[0].mode, 2);
}

// A new copy puts the bar back to percent (1..100) and restores the download label after the
// verify changed both.
TEST_F(DownloadVerifyTest, ANewCopyAfterAVerifyCountsPercentAgain)
{
    auto controller = Open();
    CopyAndVerify(*controller);
    controller->OnStartDownload();
    EXPECT_EQ(window.barMinimum, 1);
    EXPECT_EQ(window.barMaximum, 100);
    EXPECT_EQ(window.label, ui().strDlgDownloadProgress);
}

} // namespace
