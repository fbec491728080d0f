/*
 * Drives one build: an optional save on the UI thread, a fixed list of steps on a separate thread,
 * then the hand-over of what follows back on the UI thread. BuildThread::Start refuses a second
 * build through an atomic flag, runs RunBuildSteps on a new std::thread and queues the finishing
 * callback to the UI object's thread. Scope guards release both flags on every way out of the
 * thread.
 */
#include "compiler/BuildSequence.h"

#include <exception>

#include <QFile>
#include <QMetaObject>
#include <QPointer>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "platform/WindowMessages.h"

namespace {

// Font folder limits in bytes (6 MiB and 8 MiB) and the fixed amount added to a download's
// estimated size.
constexpr qint64 kSmallScreenFontLimit = 6LL * 1024 * 1024;
constexpr qint64 kFontLimit = 8LL * 1024 * 1024;
constexpr qint64 kDownloadOverhead = 2048;

// Clears a flag when it goes out of scope, whatever ends the scope.
class FlagGuard {
public:
    explicit FlagGuard(std::function<void()> clear) : m_clear(std::move(clear)) {}
    ~FlagGuard()
    {
        if (m_clear)
            m_clear();
    }
    void Dismiss() { m_clear = nullptr; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    std::function<void()> m_clear;
};

void ReportFailedStep(const char* step)
{
    WriteOutputLine(uiFormat(ui().strOutBuildStepFailedS, step));
}

// One build step: its name for the ERROR line and its work.
struct Step {
    const char* name;
    std::function<bool()> run;
};

bool RunSteps(const std::vector<Step>& steps)
{
    bool allSucceeded = true;
    // Every step runs even after one fails, so each failure gets its own ERROR line.
    for (const Step& step : steps) {
        if (!step.run()) {
            ReportFailedStep(step.name);
            allSucceeded = false;
        }
    }
    return allSucceeded;
}

bool RunBuildStepsUnguarded(const BuildRun& run)
{
    BuildServices& services = *run.services;
    WriteOutputLine(ui().strOutCompiling);
    PostWindowMessage(run.phaseTarget, WindowMessage::kBuildProgress, BuildPhase::kCompiling);

    // A module folder that cannot be made empty would carry an earlier build's files.
    if (!services.PrepareOutputFolders()) {
        // Only this failure ends the build before the step list: none of the steps runs.
        ReportFailedStep("QPNL");
        return false;
    }
    const bool keepOrphans = run.settings.keepOrphanBackgrounds != 0;
    const std::vector<Step> steps = {
        {"Config.QVL", [&] { return services.WriteConfigFile(); }},
        {"pictures", [&] { return services.CompilePictures(run.workers) == 0; }},
        {"pages", [&] { return services.CompilePages(run.workers); }},
        {"rotation", [&] { return services.RotateBackgroundImages(); }},
        {"unused backgrounds",
         [&] {
             // With keepOrphans the deletion is skipped and counts as success; the pressed icons
             // are forgotten either way.
             const bool ok = keepOrphans || services.DeleteUnusedBackgrounds();
             services.ForgetPressedIcons();
             return ok;
         }},
        {"Font", [&] { return services.CopyFontsToOutput(); }},
        {"USR.BIN", [&] { return services.BuildUsrBin(); }},
        {"Pages.bin", [&] { return services.WritePagesFiles(); }},
        {"syspwd.pwd", [&] { return services.WritePasswordFile(); }},
    };
    bool succeeded = RunSteps(steps);

    const QString warning = FontWarningLine(services.FontFolderStorageSize(), services.ScreenWidth(),
                                            services.ScreenHeight());
    if (!warning.isEmpty())
        WriteOutputLine(warning);
    // Runs after every step, even when writing the configuration failed; a missing file passes.
    if (!ZeroFileTail(services.ConfigFilePath())) {
        ReportFailedStep("Config.QVL");
        succeeded = false;
    }
    services.SyncOutput();
    if (succeeded)
        WriteOutputLine(ui().strOutCompileDone);
    return succeeded;
}

bool RunBuildStepsCaught(const BuildRun& run)
{
    // An exception from a step skips the remaining steps, the tail and the sync; it becomes one
    // line and the build counts as failed.
    try {
        return RunBuildStepsUnguarded(run);
    } catch (const std::exception& error) {
        WriteOutputLine(uiFormat(ui().strOutBuildStoppedS, error.what()));
    } catch (...) {
        WriteOutputLine(uiFormat(ui().strOutBuildStoppedS, "unknown error"));
    }
    return false;
}

} // namespace

qint64 FontStorageLimit(int screenWidth, int screenHeight)
{
    const bool smallScreen = (screenWidth == 480 && screenHeight == 272)
        || (screenWidth == 272 && screenHeight == 480);
    return smallScreen ? kSmallScreenFontLimit : kFontLimit;
}

QString FontWarningLine(qint64 fontStorage, int screenWidth, int screenHeight)
{
    const qint64 limit = FontStorageLimit(screenWidth, screenHeight);
    // Exactly at the limit still fits; 7 MiB of fonts on a 480 x 272 screen gives the 6M warning.
    if (fontStorage <= limit)
        return QString();
    return limit == kSmallScreenFontLimit
        ? ui().strOutFontSizeHasBeenExceeded6MSomeCharactersWillNotBeDisplayedReduceTheFont
        : ui().strOutFontSizeHasBeenExceeded8MSomeCharactersWillNotBeDisplayedReduceTheFont;
}

bool ZeroFileTail(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.exists())
        return true;
    // ReadWrite opens without truncating, so only the last two bytes change: a 10-byte file gets
    // bytes 8 and 9 zeroed.
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const qint64 size = file.size();
    if (size < 2)
        return true;
    const char zeros[2] = {0, 0};
    return file.seek(size - 2) && file.write(zeros, 2) == 2 && file.flush();
}

BuildSave SaveBeforeBuild(EditorState& settings, BuildSavePrompt& prompt, BuildServices& services)
{
    if (!settings.saveBeforeCompile)
        return BuildSave::Skipped;
    if (!settings.saveWithoutAsking) {
        const BuildSavePrompt::Reply reply = prompt.Ask();
        if (reply.answer == BuildSavePrompt::Answer::Closed)
            return BuildSave::Skipped;
        // A remembered answer stops the prompt from appearing: after Yes the save runs without
        // asking, after No the save setting itself is turned off.
        settings.saveWithoutAsking = reply.remember ? 1 : 0;
        if (reply.answer == BuildSavePrompt::Answer::No) {
            if (reply.remember)
                settings.saveBeforeCompile = 0;
            return BuildSave::Skipped;
        }
    }
    // Each writes its own ERROR lines. A backup or mirror after a failed step would carry a
    // half-written state into the project folder, and a build would hide that it was not saved.
    if (!services.WriteProjectFiles() || !services.BackupAll() || !services.MirrorAll()) {
        WriteOutputLine(ui().strCheckProjectNotSaved);
        WriteOutputLine(ui().strCheckBuildNotStartedNotSaved);
        return BuildSave::Failed;
    }
    WriteOutputLine(ui().strOutSaveSucceed);
    return BuildSave::Saved;
}

bool RunBuildSteps(const BuildRun& run)
{
    const bool succeeded = RunBuildStepsCaught(run);
    PostWindowMessage(run.phaseTarget, WindowMessage::kBuildProgress,
                      succeeded ? BuildPhase::kDone : BuildPhase::kFailed);
    return succeeded;
}

bool FinishBuild(BuildAction action, bool succeeded, const EditorState& settings,
                 BuildServices& services, BuildHandOver& handOver)
{
    switch (action) {
    case BuildAction::Build:
        if (!succeeded)
            return false;
        // The folder opens whether or not a disk image follows; true only when a disk image
        // actually started, since it then releases the busy flag itself.
        if (settings.openOutputFolder)
            handOver.OpenFolder(services.OutputFolder());
        return settings.outputDiskImage && handOver.StartImageCreation();
    case BuildAction::Download:
        handOver.StartDownload();
        return false;
    case BuildAction::BuildAndDownload: {
        if (!succeeded)
            return false;
        // Example: 100 MiB of fonts, 149 MiB of module files and 2048 bytes make 261097472, within
        // kDownloadLimit, so the download starts.
        const qint64 total =
            services.FontOutputSize() + services.ModuleOutputSize() + kDownloadOverhead;
        if (total > kDownloadLimit)
            handOver.ShowError(ui().strDlgOutputFilesOver249MByte);
        else
            handOver.StartDownload();
        return false;
    }
    }
    return false;
}

BuildThread::~BuildThread()
{
    Wait();
}

void BuildThread::Wait()
{
    // A joinable std::thread must not be assigned over or destroyed, so Start and the destructor
    // both join through here.
    if (m_thread.joinable())
        m_thread.join();
}

bool BuildThread::Start(BuildRun run, Flags flags, QObject* uiContext,
                        std::function<bool(bool)> finish)
{
    // exchange sets the flag and returns the old value in one step, so of two callers only one
    // sees 0 and starts.
    if (flags.buildRunning && flags.buildRunning->exchange(1) != 0)
        return false;
    Wait();
    // QPointer turns null if the UI object is destroyed while the build runs, so the thread can
    // tell not to queue the end.
    QPointer<QObject> context(uiContext);
    m_thread = std::thread([run, flags, context, finish = std::move(finish)] {
        // Busy stays set only when the end on the UI thread says so (a disk image runs).
        FlagGuard busy(flags.releaseBusy);
        bool succeeded = false;
        {
            // The inner scope clears build-running as soon as the steps end, before the end is
            // queued, so the finishing code on the UI thread already sees it clear.
            FlagGuard running([&] {
                if (flags.buildRunning)
                    *flags.buildRunning = 0;
            });
            succeeded = RunBuildSteps(run);
        }
        // Returning here lets the busy guard release the flag.
        if (!context || !finish)
            return;
        // From here the queued callback owns the release: it releases unless finish reports that a
        // disk image keeps it.
        busy.Dismiss();
        auto releaseBusy = flags.releaseBusy;
        const bool queued = QMetaObject::invokeMethod(
            context.data(),
            [finish, releaseBusy, succeeded] {
                if (!finish(succeeded) && releaseBusy)
                    releaseBusy();
            },
            Qt::QueuedConnection);
        if (!queued && releaseBusy)
            releaseBusy();
    });
    return true;
}
