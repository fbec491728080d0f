// The download window and the disk image on the real main window, over the real image library
// (or its stub), with a temporary folder "plugged in" as a module drive.
#include "app/ui/RealEditorFixture.h"

#include "HalvexTestSupport.h"
#include "Jobs.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <atomic>
#include <cstring>
#include <map>

#include "app/ui/FrameBuild.h"
#include "app/ui/FrameProjectCommands.h"
#include "app/ui/OutputWnd.h"
#include "compiler/ImageLibraryPort.h"
#include "compiler/ui/DlgDownloadStatusBox.h"
#include "compiler/ui/DlgUsb.h"
#include "platform/ImageLibraryContract.h"
#include "support/FakeModuleDrives.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"

extern "C" void Start_Creating_Image(char outputPath[256], char drive, unsigned char mode, int* running, int* progress);
extern "C" int Register_Module_Drive(char drive, const char* root);
extern "C" int Get_Failure_Detail(char* file, int size);

using namespace halvex_test;

namespace {

// Sends a press and then a release of the key to the target with no modifiers, synchronously
// through sendEvent, so the shortcut's handler has already run when this returns.
void PressKey(QWidget* target, int key)
{
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

// Every file under a folder with its bytes, by relative path.
std::map<QString, QByteArray> Files(const QString& root)
{
    // Only the QPNL and Font subfolders are read, without recursion and sorted by name. A missing
    // subfolder adds nothing, so a folder without them gives an empty map. Keys look like
    // "QPNL/name", which lets the output folder, the drive and a folder copied out of the image be
    // compared with a plain ==.
    std::map<QString, QByteArray> files;
    QDir dir(root);
    for (const QString& sub : {QStringLiteral("QPNL"), QStringLiteral("Font")})
        for (const QFileInfo& info : QDir(root + u'/' + sub).entryInfoList(QDir::Files, QDir::Name))
            files[sub + u'/' + info.fileName()] = ReadFile(info.filePath());
    return files;
}

// The image library's code linked into the test, reached without loading the module, so that
// its write hook runs in the copy.
class LinkedImageLibrary : public ImageLibraryPort {
public:
    // Registers the root as drive 'd', or reports "ERROR:not registered". It then copies the
    // output path into the 256-byte buffer, which is zeroed first so the bytes after the path are
    // zero, and starts the copy with pointers to m_running and m_progress. An empty return means
    // the copy was started.
    QString StartCopy(const QString& output, const QString& root, int mode) override
    {
        if (Register_Module_Drive('d', root.toUtf8().constData()) != 0)
            return QStringLiteral("ERROR:not registered");
        std::memset(m_buffer, 0, sizeof m_buffer);
        const QByteArray path = output.toUtf8();
        std::memcpy(m_buffer, path.constData(), static_cast<size_t>(path.size()));
        m_running = 1;
        m_progress = 0;
        m_loaded = true;
        Start_Creating_Image(m_buffer, 'd', static_cast<unsigned char>(mode), &m_running, &m_progress);
        return {};
    }
    QString StartImageFile(const QString&, const QString&, const QString&, int) override { return QStringLiteral("ERROR:"); }
    // Progress and Cancel go through std::atomic_ref because the library holds pointers to these
    // two ints from StartCopy and writes or reads them while the dialog polls. The fields are
    // mutable so that the const Progress can bind an atomic_ref to them.
    quint32 Progress() const override { return static_cast<quint32>(std::atomic_ref<int>(m_progress).load()); }
    void Cancel() override { std::atomic_ref<int>(m_running).store(0); }
    void Unload() override
    {
        // Clears the running flag first, then hands Progress to WaitForFinalCode, and only after
        // that marks the library unloaded.
        Cancel();
        WaitForFinalCode([this] { return Progress(); });
        m_loaded = false;
    }
    ImageLibraryFailure FailureDetail() const override
    {
        char file[512] = {};
        // The returned code carries both the failure reason and the errno, which
        // ImageLibraryContract splits apart; the zeroed 512-byte buffer receives the file name.
        const int code = Get_Failure_Detail(file, sizeof file);
        return {ImageLibraryContract::FailureReasonOf(code), ImageLibraryContract::FailureErrnoOf(code),
            QString::fromUtf8(file)};
    }
    bool IsLoaded() const override { return m_loaded; }

private:
    char m_buffer[256] = {};
    mutable int m_running = 0;
    mutable int m_progress = 0;
    bool m_loaded = false;
};

// Each test gets a new project on the real main window, a small library geometry installed under
// the temporary folder, and one fake disk mounted at mnt/drive as the only module drive.
class DownloadFrameTest : public RealEditorTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        ASSERT_NO_FATAL_FAILURE(RealEditorTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(NewProject());
        // The desktop opener is a no-op, and saving before compile and opening the output folder
        // are turned off, so a build opens nothing and asks nothing.
        frame->SetDesktopOpener([](const QUrl&) {});
        frame->Settings().saveBeforeCompile = 0;
        frame->Settings().openOutputFolder = 0;
        halvex::Geometry small = SmallFat16();
        small.sizeCode = 2; // the project's 256 MB choice, made small
        ASSERT_NO_FATAL_FAILURE(InstallLibrary(m_tmp.filePath(QStringLiteral("lib")), {small}));
        m_drive = m_tmp.filePath(QStringLiteral("mnt/drive"));
        QDir().mkpath(m_drive);
        // One disk and one mount under device "8:17" at the drive folder.
        // F9CopiesOntoTheDriveAndVerifies expects exactly this one entry in the window's drive
        // list.
        m_fake.AddDisk({});
        m_fake.AddMount(QStringLiteral("8:17"), m_drive);
        m_fake.Activate();
    }
    void TearDown() override
    {
        // Undoes what single tests may set: the write hook and format file path from the
        // linked-library case and the stub environment from UseStub. The library folder is cleared
        // only after the fixture's own teardown has run.
        halvex::SetDriveWriteHook({});
        halvex::SetFormatFilePath({});
        qunsetenv("QVL_STUB_SCRIPT");
        qunsetenv("QVL_STUB_DELAY_MS");
        RealEditorTest::TearDown();
        Folders::SetLibraryFolder({});
    }
    CDlgUsb* Dialog() { return frame->DownloadDialog(); }
    QString Output() { return app.project.GetWorkPath() + QStringLiteral("Output"); }
    QStringList Lines() { return frame->OutputPane()->Log().Lines(); }
    void Build()
    {
        // Wait returns when the build command ends, but other work can still keep the frame busy.
        // F7MakesTheDiskImageOfTheOutput shows the image still running at that point, so this also
        // polls IsBusy for up to 20 s.
        PressKey(frame, Qt::Key_F7);
        app.ProjectCommandsOfFrame()->Build().Wait();
        QTRY_VERIFY_WITH_TIMEOUT(!frame->IsBusy(), 20000);
    }
    // F9 without a build: the window opens over the current output.
    void OpenWindow()
    {
        // buildBeforeDownload is cleared so F9 opens the window at once over the existing output
        // instead of building first.
        frame->Settings().buildBeforeDownload = 0;
        PressKey(frame, Qt::Key_F9);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Dialog()));
    }
    // Start, then waits for the result box; returns it.
    CDlgDownloadStatusBox* StartAndWaitForResult(bool verify)
    {
        Dialog()->VerifyBox()->setChecked(verify);
        QTest::mouseClick(Dialog()->StartButton(), Qt::LeftButton);
        // QTRY_VERIFY_WITH_TIMEOUT returns from its enclosing function on failure and so needs a
        // void function, hence the lambda. After a 60 s timeout this still returns ResultBox,
        // possibly null, which callers check with ASSERT_NE.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(Dialog()->ResultBox() != nullptr, 60000); }();
        return Dialog()->ResultBox();
    }
    void CloseResult()
    {
        // Closes any result box with its OK button and waits until the dialog no longer holds it,
        // so the next Start does not see the previous result.
        if (CDlgDownloadStatusBox* box = Dialog()->ResultBox())
            box->OkButton()->click();
        QTRY_VERIFY(Dialog()->ResultBox() == nullptr);
    }
    void UseStub(const char* script, int delayMs)
    {
        const QString folder = m_tmp.filePath(QStringLiteral("stub"));
        QDir().mkpath(folder);
        // QFile::copy does not overwrite, so an earlier copy of the stub is removed first. The
        // comma-separated script lists the progress values the stub reports, as
        // TheBarFollowsTheStubsProgress checks, and TearDown clears both variables.
        QFile::remove(folder + QStringLiteral("/libhalvex.so"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QVL_HALVEX_STUB), folder + QStringLiteral("/libhalvex.so")));
        Folders::SetLibraryFolder(folder);
        qputenv("QVL_STUB_SCRIPT", script);
        qputenv("QVL_STUB_DELAY_MS", QByteArray::number(delayMs));
    }

    QTemporaryDir m_tmp;
    // Declared after m_tmp and so built after it, since its folder is taken from m_tmp.
    FakeModuleDrives m_fake{m_tmp.filePath(QStringLiteral("fake"))};
    QString m_drive;
};

TEST_F(DownloadFrameTest, F7MakesTheDiskImageOfTheOutput)
{
    // With outputDiskImage set, F7 compiles and then starts the disk image, which is still running
    // after the build command's Wait.
    frame->Settings().outputDiskImage = 1;
    frame->OutputPane()->Clear();
    PressKey(frame, Qt::Key_F7);
    app.ProjectCommandsOfFrame()->Build().Wait();
    QTRY_VERIFY_WITH_TIMEOUT(frame->IsImageRunning(), 20000);
    // F7 and F9 are refused until the image is finished.
    const int linesBefore = static_cast<int>(Lines().size());
    PressKey(frame, Qt::Key_F7);
    PressKey(frame, Qt::Key_F9);
    EXPECT_TRUE(Dialog()->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(!frame->IsBusy(), 60000);
    EXPECT_FALSE(frame->IsImageRunning());
    const QStringList lines = Lines();
    EXPECT_EQ(lines.last(), QStringLiteral("> SUCCESS:Output project image file done"));
    // The refused F7 started no second compile. The compile success line sits just before the
    // image success line, so it is second to last.
    EXPECT_EQ(lines.mid(linesBefore).count(QStringLiteral("> Compiling...")), 0);
    EXPECT_EQ(lines.indexOf(QStringLiteral("> SUCCESS:Compile Done")), lines.size() - 2);

    const QString image = Output() + QStringLiteral("/IMG/Project_Image.img");
    ASSERT_TRUE(QFileInfo::exists(image));
    EXPECT_TRUE(QFileInfo::exists(Output() + QStringLiteral("/IMG/project.chk")));
    const ToolRun check = CheckImage(image);
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    const QStringList listed = ListImage(image);
    const std::map<QString, QByteArray> output = Files(Output());
    ASSERT_FALSE(output.empty());
    // Each output file must match exactly one entry of the image listing (case-insensitive
    // substring), and the files copied back out must equal the output byte for byte.
    for (const auto& [path, bytes] : output)
        EXPECT_TRUE(listed.filter(path, Qt::CaseInsensitive).size() == 1) << path.toStdString();
    const QString copied = m_tmp.filePath(QStringLiteral("copied"));
    ASSERT_TRUE(CopyOutOfImage(image, copied));
    EXPECT_EQ(Files(copied), output);
}

TEST_F(DownloadFrameTest, F9CopiesOntoTheDriveAndVerifies)
{
    Build();
    frame->OutputPane()->Clear();
    OpenWindow();
    ASSERT_EQ(Dialog()->DriveList()->count(), 1);
    EXPECT_EQ(Dialog()->DriveList()->currentItem()->text(), QStringLiteral("QELMAR ABCDEFGHI [ %1 ]").arg(m_drive));
    EXPECT_EQ(Lines(), QStringList{QStringLiteral("> SUCCESS:QELMAR Vistra device is connected")});

    // A 1 ms timer samples the progress label during the run, because the test only checks that
    // "Verify progress" was shown at some point before the result box.
    bool sawVerifyLabel = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        sawVerifyLabel |= Dialog()->ProgressLabel()->text() == QStringLiteral("Verify progress");
    });
    watch.start(1);
    CDlgDownloadStatusBox* box = StartAndWaitForResult(true);
    ASSERT_NE(box, nullptr);
    // Mode is 2 with Verify and 1 without. The bar's maximum and final value equal the output file
    // count, so in this run it counts files.
    EXPECT_EQ(box->Result().mode, 2);
    EXPECT_TRUE(box->Result().downloadSuccess);
    EXPECT_TRUE(box->Result().verifySuccess);
    EXPECT_TRUE(sawVerifyLabel);
    const std::map<QString, QByteArray> output = Files(Output());
    EXPECT_EQ(Files(m_drive), output);
    EXPECT_EQ(Dialog()->ProgressBar()->maximum(), static_cast<int>(output.size()));
    EXPECT_EQ(Dialog()->ProgressBar()->value(), static_cast<int>(output.size()));
    // With Verify on, the "Download Successfully!" line is not logged; the later run without
    // Verify logs it as the last line.
    EXPECT_FALSE(Lines().contains(QStringLiteral("> Download Successfully!")));
    CloseResult();
    EXPECT_TRUE(Dialog()->StartButton()->isEnabled());

    // Without Verify: the success line and the single result; the bar ends full.
    box = StartAndWaitForResult(false);
    EXPECT_EQ(box->Result().mode, 1);
    EXPECT_TRUE(box->Result().downloadSuccess);
    EXPECT_EQ(Lines().last(), QStringLiteral("> Download Successfully!"));
    EXPECT_EQ(Dialog()->ProgressBar()->value(), Dialog()->ProgressBar()->maximum());
    CloseResult();
}

TEST_F(DownloadFrameTest, TheBarFollowsTheStubsProgress)
{
    Build();
    // Seven hundred milliseconds per step. After removing the -1 and 0 values, the bar must have
    // taken exactly 10, 50 and 100, so the script's 114 and 115 never reach it.
    UseStub("10,50,114,115,100", 700);
    OpenWindow();
    QList<int> values;
    QObject::connect(Dialog()->ProgressBar(), &QProgressBar::valueChanged, [&](int value) { values << value; });
    CDlgDownloadStatusBox* box = StartAndWaitForResult(false);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Result().downloadSuccess);
    values.removeAll(-1);
    values.removeAll(0);
    EXPECT_EQ(values, (QList<int>{10, 50, 100}));
    CloseResult();
}

TEST_F(DownloadFrameTest, DriveFaultsAreNeverReportedAsSuccess)
{
    Build();
    // Taken before the read-only run so the test can show that the failed download left the
    // drive's QPNL and Font files unchanged.
    const std::map<QString, QByteArray> untouched = Files(m_drive);
    // A read-only mount.
    m_fake.RemoveMounts();
    m_fake.AddMount(QStringLiteral("8:17"), m_drive, QStringLiteral("ro,relatime"));
    OpenWindow();
    CDlgDownloadStatusBox* box = StartAndWaitForResult(true);
    EXPECT_EQ(box->Result().mode, 1);
    EXPECT_FALSE(box->Result().downloadSuccess);
    EXPECT_TRUE(Lines().contains(
        QStringLiteral("> ERROR:Download failed.ERROR:(Code 777)No valid destination Drive/Vistra Module found")));
    EXPECT_EQ(Files(m_drive), untouched);
    CloseResult();

    // A full drive: 666 and the line naming the file.
    m_fake.RemoveMounts();
    m_fake.AddMount(QStringLiteral("8:17"), m_drive);
    // A 3 MiB file against the 1 MiB limit held by FileSizeLimit while Start runs. The limit's
    // scope closes only after the result box appears.
    WriteFile(Output() + QStringLiteral("/QPNL/Big.bin"), QByteArray(3 << 20, 'b'));
    {
        FileSizeLimit limit(1 << 20);
        box = StartAndWaitForResult(false);
    }
    EXPECT_FALSE(box->Result().downloadSuccess);
    const QStringList lines = Lines();
    const int failed = static_cast<int>(lines.indexOf(QStringLiteral("> ERROR:Download failed.ERROR:(Code 666)Copy failed!")));
    ASSERT_GE(failed, 0);
    ASSERT_LT(failed + 1, lines.size());
    EXPECT_TRUE(lines[failed + 1].contains(QStringLiteral("QPNL/Big.bin"))) << lines[failed + 1].toStdString();
    EXPECT_FALSE(lines.contains(QStringLiteral("> Download Successfully!")));
    CloseResult();

    // The drive removed during the copy, over the library's linked code.
    QFile::remove(Output() + QStringLiteral("/QPNL/Big.bin"));
    WriteFile(Output() + QStringLiteral("/QPNL/Pages.bin.big"), QByteArray(4 << 20, 'p'));
    // The linked library is swapped into the controller so that halvex's drive write hook runs
    // during the copy. On the first write the hook removes the mount, and either code 777 or 666
    // is accepted as the failure.
    halvex::SetFormatFilePath(m_tmp.filePath(QStringLiteral("lib/format.bin")).toStdString());
    LinkedImageLibrary linked;
    Dialog()->Controller().SetLibrary(linked);
    bool removed = false;
    halvex::SetDriveWriteHook([&](const std::string&) {
        if (!removed) {
            removed = true;
            m_fake.RemoveMounts();
        }
    });
    box = StartAndWaitForResult(false);
    EXPECT_TRUE(removed);
    EXPECT_FALSE(box->Result().downloadSuccess);
    EXPECT_FALSE(Lines().contains(QStringLiteral("> Download Successfully!")));
    const QString last = Lines().filter(QStringLiteral("ERROR:Download failed.")).last();
    EXPECT_TRUE(last.contains(QStringLiteral("Code 777")) || last.contains(QStringLiteral("Code 666")))
        << last.toStdString();
    CloseResult();
    halvex::SetDriveWriteHook({});
    Dialog()->reject(); // the module is gone: the window closes
    EXPECT_TRUE(Dialog()->isHidden());
}

TEST_F(DownloadFrameTest, AChangedFileOnTheDriveFailsTheVerifyEachTime)
{
    Build();
    // The stub reports success without copying: the drive holds what the test put there.
    UseStub("100", 20);
    QDir().mkpath(m_drive + QStringLiteral("/QPNL"));
    QDir().mkpath(m_drive + QStringLiteral("/Font"));
    for (const auto& [path, bytes] : Files(Output()))
        WriteFile(m_drive + u'/' + path, bytes);
    // The first file by sorted key is overwritten with other bytes, so the drive differs from the
    // output in exactly that file.
    const QString changed = m_drive + u'/' + Files(Output()).begin()->first;
    WriteFile(changed, "changed");
    OpenWindow();
    // Two runs, each on a cleared log, check that the failed verify is reported on every Start and
    // not only the first.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        frame->OutputPane()->Clear();
        CDlgDownloadStatusBox* box = StartAndWaitForResult(true);
        EXPECT_EQ(box->Result().mode, 2);
        EXPECT_TRUE(box->Result().downloadSuccess);
        EXPECT_FALSE(box->Result().verifySuccess);
        EXPECT_EQ(Lines(), QStringList{QStringLiteral(
                               "> ERROR:The Vistra device is unplugged and data verification is not successful!")});
        CloseResult();
    }
}

TEST_F(DownloadFrameTest, F9WhileTheWindowIsShownOnlyFocusesStart)
{
    Build();
    OpenWindow();
    Dialog()->DriveList()->setFocus();
    // Set so that a build triggered by F9 would show up in the checks below; buildRunning must
    // stay 0 and nothing may be logged.
    frame->Settings().buildBeforeDownload = 1;
    frame->OutputPane()->Clear();
    PressKey(frame, Qt::Key_F9);
    EXPECT_EQ(app.project.buildRunning, 0);
    EXPECT_FALSE(frame->IsBusy());
    EXPECT_TRUE(Lines().isEmpty());
    QTRY_VERIFY(Dialog()->StartButton()->hasFocus());
}

TEST_F(DownloadFrameTest, WithoutTheLibraryFileStartShowsTheMessage)
{
    Build();
    OpenWindow();
    // The library folder is pointed at a folder that was never created, after the window is
    // already open, so only Start meets the missing file.
    Folders::SetLibraryFolder(m_tmp.filePath(QStringLiteral("none")));
    frame->OutputPane()->Clear();
    QTest::mouseClick(Dialog()->StartButton(), Qt::LeftButton);
    ASSERT_NE(Dialog()->MessageBox(), nullptr);
    EXPECT_EQ(Dialog()->MessageBox()->text(), QStringLiteral("Error: libhalvex.so is missing!"));
    // The button keeps its idle text and the log stays empty, so no download was begun.
    EXPECT_EQ(Dialog()->StartButton()->text(), QStringLiteral("Start Download"));
    EXPECT_TRUE(Lines().isEmpty());
    Dialog()->MessageBox()->accept();
}

TEST_F(DownloadFrameTest, TheWindowFollowsTheLanguageSwitch)
{
    frame->Action(Command::kLanguageChinese)->trigger();
    // Switching the language retitles the open dialog and its controls. The check runs both ways,
    // then back to English.
    EXPECT_EQ(Dialog()->windowTitle(), QStringLiteral("下载 "));
    EXPECT_EQ(Dialog()->DevicesGroup()->title(), QStringLiteral("已连接的LCD设备"));
    EXPECT_EQ(Dialog()->StartButton()->text(), QStringLiteral("开始下载"));
    EXPECT_EQ(Dialog()->VerifyBox()->text(), QStringLiteral("校验 "));
    EXPECT_EQ(Dialog()->ProgressLabel()->text(), QStringLiteral("下载进度"));
    frame->Action(Command::kLanguageEnglish)->trigger();
    EXPECT_EQ(Dialog()->windowTitle(), QStringLiteral("Download "));
    EXPECT_EQ(Dialog()->DevicesGroup()->title(), QStringLiteral("Connected LCD Devices"));
    EXPECT_EQ(Dialog()->CommandsGroup()->title(), QStringLiteral("COM Commands"));
    EXPECT_EQ(Dialog()->RestartBox()->text(), QStringLiteral("Restart Device"));
    EXPECT_EQ(Dialog()->SyncClockBox()->text(), QStringLiteral("Sync Clock"));
    EXPECT_EQ(Dialog()->StartButton()->text(), QStringLiteral("Start Download"));
    EXPECT_EQ(Dialog()->ProgressLabel()->text(), QStringLiteral("Download Progress"));
}

// The program is closed with the window busy; the fixture then destroys the main window, which
// must neither hang nor crash (the copy is cancelled, the verify stopped between files).
TEST_F(DownloadFrameTest, ClosingTheProgramDuringATransferEndsCleanly)
{
    Build();
    // Sixty-four megabytes, so the copy is still running when the frame is closed right after
    // Start.
    WriteFile(Output() + QStringLiteral("/QPNL/Big.bin"), QByteArray(64 << 20, 'b'));
    OpenWindow();
    QTest::mouseClick(Dialog()->StartButton(), Qt::LeftButton);
    ASSERT_TRUE(Dialog()->Controller().Running());
    prompts.answers.push_back(SaveAnswer::No); // if the project is taken for modified
    frame->close();
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(DownloadFrameTest, ClosingTheProgramDuringAVerifyEndsCleanly)
{
    Build();
    // Eight files of 8 MiB each give the verify several files to stop between. The wait below also
    // accepts a run that has already finished.
    for (int i = 0; i < 8; ++i)
        WriteFile(Output() + QStringLiteral("/QPNL/Big%1.bin").arg(i), QByteArray(8 << 20, char('a' + i)));
    OpenWindow();
    Dialog()->VerifyBox()->setChecked(true);
    QTest::mouseClick(Dialog()->StartButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(Dialog()->Controller().Verifying() || Dialog()->ResultBox(), 60000);
    prompts.answers.push_back(SaveAnswer::No); // if the project is taken for modified
    frame->close();
    EXPECT_FALSE(frame->isVisible());
}

// Pictures of the windows on a real X server, for a person to look at: run the program under
// xvfb-run with "-platform xcb" and QVL_SCREENSHOT_DIR naming a folder.
TEST_F(DownloadFrameTest, ScreenshotsOnAnXServer)
{
    const QString folder = qEnvironmentVariable("QVL_SCREENSHOT_DIR");
    // Skipped unless a folder is named and the platform is xcb.
    if (folder.isEmpty() || QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs QVL_SCREENSHOT_DIR and -platform xcb";
    QDir().mkpath(folder);
    auto shoot = [&](const QString& name) {
        QTest::qWait(300);
        // grabWindow(0) grabs the whole screen after a 300 ms wait for the windows to paint.
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + u'/' + name);
    };
    Build();
    UseStub("10,20,30,40,50,60,70,80,90,100", 800);
    OpenWindow();
    Dialog()->VerifyBox()->setChecked(true);
    QTest::mouseClick(Dialog()->StartButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(Dialog()->ProgressBar()->value() >= 30, 20000);
    shoot(QStringLiteral("download-transfer.png"));
    // Each result is shown in its own box, built directly and not through a download, while the
    // stubbed transfer keeps running in the window.
    const DownloadResult results[] = {{1, true, false}, {1, false, false}, {2, true, true}, {2, true, false}};
    int index = 0;
    for (const DownloadResult& result : results) {
        CDlgDownloadStatusBox box(result, CKDSPDemoApp::kTitle, frame);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        shoot(QStringLiteral("result-box-%1.png").arg(++index));
    }
}

} // namespace
