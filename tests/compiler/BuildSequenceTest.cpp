/*
 * Tests the build pipeline with fakes that record every call in order. RunBuildSteps drives the
 * BuildServices steps, writes output lines and posts build-progress messages to phaseTarget.
 * SaveBeforeBuild decides from EditorState and a BuildSavePrompt whether to save first, and may
 * update those settings. FinishBuild chooses what BuildHandOver does next, FontWarningLine and
 * ZeroFileTail are checked directly, and BuildThread runs a build on a worker thread, then calls
 * the finish callback on the context's thread.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "compiler/BuildSequence.h"
#include "project/ProjectFixture.h"

namespace {

// Records every call in order; each step's result can be set.
class RecordingServices : public BuildServices {
public:
    QStringList calls;
    QStringList failing;        // calls that report failure
    QString throwing;           // a call that throws
    qint64 fontStorage = 0;
    qint64 fontOutput = 0;
    qint64 moduleOutput = 0;
    int width = 800, height = 480;
    QString configPath;

    // Records the name before throwing or failing, so a step that throws or fails still shows as
    // the last call in the list.
    bool Call(const char* name)
    {
        calls << QString::fromLatin1(name);
        // The exception text is the step's name, which the "Compile stopped" line repeats.
        if (throwing == QLatin1String(name))
            throw std::runtime_error(name);
        return !failing.contains(QLatin1String(name));
    }

    bool ProjectOpen() const override { return true; }
    bool WriteProjectFiles() override { return Call("WriteProjectFiles"); }
    bool BackupAll() override { return Call("BackupAll"); }
    bool MirrorAll() override { return Call("MirrorAll"); }
    void SaveOpenPages() override { Call("SaveOpenPages"); }
    bool PrepareOutputFolders() override { return Call("PrepareOutputFolders"); }
    bool WriteConfigFile() override { return Call("WriteConfigFile"); }
    // Returns 0 for success and 1 for failure, the reverse of the bool steps.
    int CompilePictures(int) override { return Call("CompilePictures") ? 0 : 1; }
    bool CompilePages(int) override { return Call("CompilePages"); }
    bool RotateBackgroundImages() override { return Call("RotateBackgroundImages"); }
    bool DeleteUnusedBackgrounds() override { return Call("DeleteUnusedBackgrounds"); }
    void ForgetPressedIcons() override { Call("ForgetPressedIcons"); }
    bool CopyFontsToOutput() override { return Call("CopyFontsToOutput"); }
    bool BuildUsrBin() override { return Call("BuildUsrBin"); }
    bool WritePagesFiles() override { return Call("WritePagesFiles"); }
    bool WritePasswordFile() override { return Call("WritePasswordFile"); }
    // Recorded so its place in the order is checked; FontOutputSize and ModuleOutputSize are not
    // recorded and never appear in calls.
    qint64 FontFolderStorageSize() override { Call("FontFolderStorageSize"); return fontStorage; }
    int ScreenWidth() const override { return width; }
    int ScreenHeight() const override { return height; }
    QString ConfigFilePath() const override { return configPath; }
    void SyncOutput() override { Call("SyncOutput"); }
    qint64 FontOutputSize() override { return fontOutput; }
    qint64 ModuleOutputSize() override { return moduleOutput; }
    QString OutputFolder() const override { return QStringLiteral("/work/Output/"); }
};

class ScriptedPrompt : public BuildSavePrompt {
public:
    Reply reply;
    int asked = 0;
    Reply Ask() override
    {
        // Checks that the prompt is only asked on the application's main thread.
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        ++asked;
        return reply;
    }
};

class RecordingHandOver : public BuildHandOver {
public:
    QStringList calls;
    bool imageStarts = true;
    void OpenFolder(const QString& folder) override { calls << "open " + folder; }
    void StartDownload() override { calls << "download"; }
    bool StartImageCreation() override
    {
        calls << "image";
        return imageStarts;
    }
    void ShowError(const QString& text) override { calls << "error " + text; }
    bool FocusDownloadIfShown() override { return false; }
};

class BuildSequenceTest : public ::testing::Test {
protected:
    // Code 0 is English, which is why the tests expect English lines.
    void SetUp() override { CMultilingual::FillAll(0); }
    BuildRun Run(EditorState settings = {})
    {
        BuildRun run;
        run.services = &services;
        run.settings = settings;
        run.phaseTarget = &frame;
        return run;
    }
    // Collects the w values of the kBuildProgress messages in arrival order: 10 at the start, then
    // 20 on success or 30 on failure, as the tests below expect.
    std::vector<qintptr> Phases()
    {
        frame.Codes();
        std::vector<qintptr> phases;
        for (const auto& [code, w] : frame.seen)
            if (code == WindowMessage::kBuildProgress)
                phases.push_back(w);
        return phases;
    }

    OutputCapture output;
    RecordingServices services;
    MessageRecorder frame;
};

} // namespace

// With default settings only these twelve steps run; the save steps and DeleteUnusedBackgrounds
// are absent.
TEST_F(BuildSequenceTest, StepsRunInOrderBetweenCompilingAndCompileDone)
{
    EXPECT_TRUE(RunBuildSteps(Run()));
    EXPECT_EQ(services.calls,
              QStringList({"PrepareOutputFolders", "WriteConfigFile", "CompilePictures", "CompilePages",
                           "RotateBackgroundImages", "ForgetPressedIcons", "CopyFontsToOutput",
                           "BuildUsrBin", "WritePagesFiles", "WritePasswordFile",
                           "FontFolderStorageSize", "SyncOutput"}));
    EXPECT_EQ(output.Texts(), QStringList({"Compiling...", "SUCCESS:Compile Done"}));
    EXPECT_EQ(Phases(), std::vector<qintptr>({10, 20}));
}

TEST_F(BuildSequenceTest, OrphanBackgroundsAreDeletedOnlyWhenNotKept)
{
    EditorState settings;
    // With 0, DeleteUnusedBackgrounds runs immediately before ForgetPressedIcons.
    settings.keepOrphanBackgrounds = 0;
    RunBuildSteps(Run(settings));
    const qsizetype deleted = services.calls.indexOf("DeleteUnusedBackgrounds");
    ASSERT_GE(deleted, 0);
    EXPECT_EQ(services.calls.indexOf("ForgetPressedIcons"), deleted + 1);
}

TEST_F(BuildSequenceTest, AFailedStepIsNamedAndNoSuccessIsReported)
{
    const struct {
        const char* failing;
        const char* line;
    } cases[] = {
        {"CompilePictures", "ERROR:Compile failed: pictures"},
        {"WritePagesFiles", "ERROR:Compile failed: Pages.bin"},
        {"CompilePages", "ERROR:Compile failed: pages"},
    };
    for (const auto& c : cases) {
        RecordingServices failing;
        failing.failing << c.failing;
        // A capture per case, so the fixture's capture sees none of these lines.
        OutputCapture lines;
        BuildRun run = Run();
        run.services = &failing;
        EXPECT_FALSE(RunBuildSteps(run)) << c.failing;
        EXPECT_TRUE(lines.Texts().contains(c.line)) << c.failing;
        EXPECT_FALSE(lines.Texts().contains("SUCCESS:Compile Done")) << c.failing;
        // A failure in one of these steps does not end the sequence; only the final result and the
        // last phase change.
        EXPECT_TRUE(failing.calls.contains("WritePasswordFile")) << "later steps still run";
    }
    // The status bar learns that the build failed, not that it is done.
    EXPECT_EQ(Phases(), std::vector<qintptr>({10, 30, 10, 30, 10, 30}));
}

TEST_F(BuildSequenceTest, AnOutputFolderThatCannotBeEmptiedStopsTheBuild)
{
    // A failure here ends the build at once, before any other step runs.
    services.failing << "PrepareOutputFolders";
    EXPECT_FALSE(RunBuildSteps(Run()));
    EXPECT_EQ(services.calls, QStringList({"PrepareOutputFolders"}));
    EXPECT_EQ(output.Texts(), QStringList({"Compiling...", "ERROR:Compile failed: QPNL"}));
    EXPECT_EQ(Phases(), std::vector<qintptr>({10, 30}));
}

TEST_F(BuildSequenceTest, AnExceptionFromAStepIsReportedAndStopsTheBuild)
{
    // A throwing step ends the build: nothing after CompilePages runs, and the exception becomes
    // an error line.
    services.throwing = "CompilePages";
    EXPECT_FALSE(RunBuildSteps(Run()));
    EXPECT_EQ(output.Texts().last(), "ERROR:Compile stopped: CompilePages");
    EXPECT_FALSE(services.calls.contains("WritePagesFiles"));
    EXPECT_EQ(Phases(), std::vector<qintptr>({10, 30}));
}

TEST_F(BuildSequenceTest, SavePromptTable)
{
    using Answer = BuildSavePrompt::Answer;
    // Row 4 traced: saving is on and asking is on, the user answers No and remembers it, so
    // nothing is saved and the settings become saveBeforeCompile 0 and saveWithoutAsking 1. A
    // remembered Closed changes nothing, and with saveWithoutAsking set the save runs without
    // asking.
    const struct {
        int saveBefore, withoutAsking;
        Answer answer;
        bool remember;
        int asked;
        bool saved;
        int saveBeforeAfter, withoutAskingAfter;
    } cases[] = {
        {0, 0, Answer::Yes, false, 0, false, 0, 0},
        {1, 0, Answer::Yes, true, 1, true, 1, 1},
        {1, 1, Answer::No, false, 0, true, 1, 1},
        {1, 0, Answer::No, true, 1, false, 0, 1},
        {1, 0, Answer::No, false, 1, false, 1, 0},
        {1, 0, Answer::Closed, true, 1, false, 1, 0},
        {1, 0, Answer::Yes, false, 1, true, 1, 0},
    };
    for (const auto& c : cases) {
        EditorState settings;
        settings.saveBeforeCompile = c.saveBefore;
        settings.saveWithoutAsking = c.withoutAsking;
        ScriptedPrompt prompt;
        prompt.reply = {c.answer, c.remember};
        RecordingServices save;
        OutputCapture lines;
        EXPECT_EQ(SaveBeforeBuild(settings, prompt, save), c.saved ? BuildSave::Saved : BuildSave::Skipped);
        EXPECT_EQ(prompt.asked, c.asked);
        EXPECT_EQ(settings.saveBeforeCompile, c.saveBeforeAfter);
        EXPECT_EQ(settings.saveWithoutAsking, c.withoutAskingAfter);
        // A save is exactly three calls: WriteProjectFiles, BackupAll and MirrorAll.
        EXPECT_EQ(save.calls.size(), c.saved ? 3 : 0);
        EXPECT_EQ(lines.Texts().contains("SUCCESS:Save succeed"), c.saved);
    }
}

TEST_F(BuildSequenceTest, AFailedSaveStepStopsTheSaveAndTheBuildDoesNotStart)
{
    // The save stops at the first failing step, and each failure produces the same two error
    // lines.
    const struct {
        const char* failing;
        QStringList calls;
    } cases[] = {
        {"WriteProjectFiles", {"WriteProjectFiles"}},
        {"BackupAll", {"WriteProjectFiles", "BackupAll"}},
        {"MirrorAll", {"WriteProjectFiles", "BackupAll", "MirrorAll"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        EditorState settings;
        settings.saveWithoutAsking = 1;
        ScriptedPrompt prompt;
        RecordingServices save;
        save.failing << c.failing;
        OutputCapture lines;
        EXPECT_EQ(SaveBeforeBuild(settings, prompt, save), BuildSave::Failed);
        EXPECT_EQ(save.calls, c.calls);
        EXPECT_EQ(lines.Texts(), QStringList({"ERROR:The project was not saved; its changes are still open in the editor",
                                              "ERROR:Compile not started: the project could not be saved"}));
    }
    // Repeats the check in Chinese with the fixture's services, then switches back to English for
    // the tests that follow.
    CMultilingual::FillAll(kLanguageChinese);
    EditorState settings;
    settings.saveWithoutAsking = 1;
    ScriptedPrompt prompt;
    services.failing << "BackupAll";
    OutputCapture lines;
    EXPECT_EQ(SaveBeforeBuild(settings, prompt, services), BuildSave::Failed);
    EXPECT_EQ(lines.Texts(), QStringList({QStringLiteral("错误:工程未保存，其修改仍在编辑器中打开"),
                                          QStringLiteral("错误:编译未开始: 工程无法保存")}));
    CMultilingual::FillAll(kLanguageEnglish);
}

TEST(BuildFontCheck, LimitsAndTexts)
{
    // The limit is 6 MiB (6291456) for 480x272 in either orientation and 8 MiB for the two larger
    // sizes checked.
    EXPECT_EQ(FontStorageLimit(480, 272), 6291456);
    EXPECT_EQ(FontStorageLimit(272, 480), 6291456);
    EXPECT_EQ(FontStorageLimit(800, 480), 8388608);
    EXPECT_EQ(FontStorageLimit(480, 480), 8388608);
    const qint64 sevenMiB = 7LL * 1024 * 1024;
    CMultilingual::FillAll(0);
    EXPECT_EQ(FontWarningLine(sevenMiB, 272, 480),
              "WARNING:Font size has been exceeded 6M,some characters will not be displayed, reduce the font!");
    EXPECT_TRUE(FontWarningLine(sevenMiB, 800, 480).isEmpty());
    // The warning appears only above the limit: exactly 6291456 gives none, one byte more gives a
    // warning.
    EXPECT_TRUE(FontWarningLine(6291456, 480, 272).isEmpty());
    EXPECT_FALSE(FontWarningLine(6291457, 480, 272).isEmpty());
    EXPECT_EQ(FontWarningLine(8388609, 800, 480),
              "WARNING:Font size has been exceeded 8M,some characters will not be displayed, reduce the font!");
    CMultilingual::FillAll(1);
    EXPECT_EQ(FontWarningLine(sevenMiB, 272, 480),
              QString::fromUtf8("警告:字体大小已经超过6M,一些字符将无法显示，请减少字体!"));
    EXPECT_EQ(FontWarningLine(9LL * 1024 * 1024, 800, 480),
              QString::fromUtf8("警告:字体大小已经超过8M,一些字符将无法显示，请减少字体!"));
    CMultilingual::FillAll(0);
}

TEST(BuildConfigTail, LastTwoBytesBecomeZero)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Config.QVL");
    const struct {
        QByteArray before, after;
    } cases[] = {
        {"<a/>\r\n", QByteArray("<a/>\0\0", 6)},
        {"xy", QByteArray(2, '\0')},
        {"x", "x"},
        {"", ""},
    };
    for (const auto& c : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.before);
        file.close();
        EXPECT_TRUE(ZeroFileTail(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.after);
        file.close();
    }
    // A missing file counts as success and is not created.
    EXPECT_TRUE(ZeroFileTail(QDir(dir.path()).filePath("missing.QVL")));
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("missing.QVL")));
}

TEST(BuildEnd, ActionTable)
{
    CMultilingual::FillAll(0);
    const struct {
        BuildAction action;
        bool succeeded;
        int openFolder, diskImage;
        qint64 fontOutput, moduleOutput;
        QStringList calls;
        bool keepsBusy;
    } cases[] = {
        {BuildAction::Build, true, 1, 0, 0, 0, {"open /work/Output/"}, false},
        {BuildAction::Build, true, 0, 0, 0, 0, {}, false},
        {BuildAction::Build, true, 0, 1, 0, 0, {"image"}, true},
        {BuildAction::Build, false, 1, 1, 0, 0, {}, false},
        {BuildAction::BuildAndDownload, true, 1, 1, 261103616 - 2048 - 1000, 1000, {"download"}, false},
        {BuildAction::BuildAndDownload, true, 1, 0, 261103616 - 2048 - 999, 1000,
         {"error ERROR: Output files over 249MByte."}, false},
        {BuildAction::BuildAndDownload, false, 1, 0, 0, 0, {}, false},
        {BuildAction::Download, false, 1, 0, 999999999, 0, {"download"}, false},
    };
    for (const auto& c : cases) {
        EditorState settings;
        settings.openOutputFolder = c.openFolder;
        settings.outputDiskImage = c.diskImage;
        RecordingServices services;
        services.fontOutput = c.fontOutput;
        services.moduleOutput = c.moduleOutput;
        RecordingHandOver handOver;
        EXPECT_EQ(FinishBuild(c.action, c.succeeded, settings, services, handOver), c.keepsBusy);
        EXPECT_EQ(handOver.calls, c.calls) << int(c.action);
    }
}

TEST_F(BuildSequenceTest, TheThreadClearsBothFlagsAndEndsOnTheUiThread)
{
    std::atomic<int> running{0};
    std::atomic<int> busy{1};
    QObject context;
    bool finished = false;
    QThread* finishThread = nullptr;
    services.throwing = "CompilePictures";
    BuildThread thread;
    // The first flag counts running builds and the callback clears the busy flag. The finish
    // callback gets the result, and returning false lets the busy flag be cleared.
    ASSERT_TRUE(thread.Start(Run(), {&running, [&] { busy = 0; }}, &context, [&](bool ok) {
        finished = true;
        finishThread = QThread::currentThread();
        EXPECT_FALSE(ok);
        return false;
    }));
    thread.Wait();
    std::atomic<int> alreadyRunning{1};
    BuildThread second;
    // While the running flag is already set, Start refuses and nothing runs.
    EXPECT_FALSE(second.Start(Run(), {&alreadyRunning, {}}, &context, {}))
        << "a second build while one runs starts nothing";
    EXPECT_EQ(running, 0);
    // The finish callback is posted to the context's thread, so it has not run until events are
    // processed here.
    EXPECT_FALSE(finished);
    QCoreApplication::sendPostedEvents(&context);
    QCoreApplication::processEvents();
    EXPECT_TRUE(finished);
    EXPECT_EQ(finishThread, QThread::currentThread());
    EXPECT_EQ(busy, 0);
}

TEST_F(BuildSequenceTest, ADiskImageKeepsTheBusyFlag)
{
    std::atomic<int> running{0};
    std::atomic<int> busy{1};
    QObject context;
    BuildThread thread;
    // A finish callback that returns true, as FinishBuild does for a disk image, leaves the busy
    // flag set while the running flag is still cleared.
    ASSERT_TRUE(thread.Start(Run(), {&running, [&] { busy = 0; }}, &context, [](bool) { return true; }));
    thread.Wait();
    QCoreApplication::sendPostedEvents(&context);
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(running, 0);
}
