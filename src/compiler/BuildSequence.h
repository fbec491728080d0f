#pragma once
// The build of a project into the module's file set (F7, and F9 when the settings ask for a
// build first): the save before it, asked on the UI thread; the ordered steps, run on one build
// thread over the project's build services; the verdict; and what follows a build (the output
// folder shown, the download or the disk image started), handed back to the UI thread.
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "common/EditorState.h"

// What the build's own code calls of the project, the fonts and the page compiler. Each step
// writes its own output lines; the return value only says whether it fully succeeded.
class BuildServices {
public:
    virtual ~BuildServices() = default;

    // ---- on the UI thread, before the build thread starts ----
    virtual bool ProjectOpen() const = 0;
    // The project files into the working copy, the backup folder and the mirror into the
    // project folder: whether each of the three fully succeeded.
    virtual bool WriteProjectFiles() = 0;
    virtual bool BackupAll() = 0;
    virtual bool MirrorAll() = 0;
    // Every open page document into its page file.
    virtual void SaveOpenPages() = 0;

    // ---- on the build thread ----
    // Creates and empties the module output folder, deletes the image folder.
    virtual bool PrepareOutputFolders() = 0;
    virtual bool WriteConfigFile() = 0;
    // Backgrounds, icons and animations on `workers` threads: the number not converted.
    virtual int CompilePictures(int workers) = 0;
    // Every page on `workers` threads.
    virtual bool CompilePages(int workers) = 0;
    virtual bool RotateBackgroundImages() = 0;
    // Deletes the converted backgrounds no compiled page used and forgets the references.
    virtual bool DeleteUnusedBackgrounds() = 0;
    virtual void ForgetPressedIcons() = 0;
    virtual bool CopyFontsToOutput() = 0;
    virtual bool BuildUsrBin() = 0;
    virtual bool WritePagesFiles() = 0;
    virtual bool WritePasswordFile() = 0;
    // The module storage the output font folder takes.
    virtual qint64 FontFolderStorageSize() = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // "Config.QVL" in the module output folder.
    virtual QString ConfigFilePath() const = 0;
    // Makes the output durable once at the end of a build.
    virtual void SyncOutput() = 0;

    // ---- at the end, on the UI thread ----
    // The estimated module storage of the output (fonts and module files).
    virtual qint64 FontOutputSize() = 0;
    virtual qint64 ModuleOutputSize() = 0;
    // The working copy's "Output" folder.
    virtual QString OutputFolder() const = 0;
};

// The build's save prompt ("Save Project"); asked on the UI thread only.
class BuildSavePrompt {
public:
    enum class Answer { Yes, No, Closed };
    struct Reply {
        Answer answer = Answer::Closed;
        bool remember = false;
    };
    virtual ~BuildSavePrompt() = default;
    virtual Reply Ask() = 0;
};

// What follows a build, on the UI thread: the download dialog, the disk image, the desktop and
// the message box.
class BuildHandOver {
public:
    virtual ~BuildHandOver() = default;
    virtual void OpenFolder(const QString& folder) = 0;
    virtual void StartDownload() = 0;
    // Starts the disk image; it releases the busy flag when it ends. False when it did not start
    // (the caller then releases it).
    virtual bool StartImageCreation() = 0;
    virtual void ShowError(const QString& text) = 0;
    // When the download window is shown: its Start button takes the focus and true is returned
    // (F9 then starts nothing).
    virtual bool FocusDownloadIfShown() = 0;
};

enum class BuildAction {
    Build = 17,            // F7
    Download = 34,         // F9 without a build
    BuildAndDownload = 51, // F9 with "Compile Project Before Download"
};

// The largest total of a download: 249 MiB and 8 KiB.
constexpr qint64 kDownloadLimit = 261103616;
// The font folder a module can hold: 6 MiB on the 480 x 272 screens, 8 MiB on the others.
qint64 FontStorageLimit(int screenWidth, int screenHeight);
// The warning for a font folder above its limit; empty when it fits.
QString FontWarningLine(qint64 fontStorage, int screenWidth, int screenHeight);

// Zeroes the last two bytes of the file in place. A missing file or one shorter than two bytes
// is left alone (true); false when the file cannot be rewritten.
bool ZeroFileTail(const QString& path);

// The build phase that window message 0x659 shows in the main window's status bar.
namespace BuildPhase {
constexpr int kCompiling = 10;
constexpr int kDone = 20;
constexpr int kFailed = 30; // a step failed, or the build did not start
} // namespace BuildPhase

enum class BuildSave {
    Skipped, // the settings or the prompt's answer ask for no save
    Saved,
    Failed,  // the build does not start
};

// Steps 1 and 2, on the UI thread: the save before compiling as the settings ask, the prompt
// when they ask for it. Updates the settings from the prompt's answer. The save's steps (the
// project files, the backup, the mirror) run as Save runs them: a failed one, which writes its
// own ERROR line, stops the steps after it, and an ERROR line says that the build does not start.
BuildSave SaveBeforeBuild(EditorState& settings, BuildSavePrompt& prompt, BuildServices& services);

// Steps 5 to 19 on the calling thread: "Compiling..." and phase 10, every step, the font check,
// the configuration tail and the verdict ("SUCCESS:Compile Done" and phase 20, or an ERROR line
// naming each failed step and phase 30). An exception from a step is caught and reported. True
// when every step succeeded.
struct BuildRun {
    BuildServices* services = nullptr;
    EditorState settings;          // a copy taken when the build starts
    QObject* phaseTarget = nullptr; // receives window message 0x659 (10, then 20 or 30)
    int workers = 1;
};
bool RunBuildSteps(const BuildRun& run);

// Step 20 on the UI thread, after a build that ended with `succeeded` (or no build for
// Download). Returns whether the busy flag is to stay set (a disk image was started).
bool FinishBuild(BuildAction action, bool succeeded, const EditorState& settings,
                 BuildServices& services, BuildHandOver& handOver);

// The build thread: runs the steps, then queues the end to `uiContext`'s thread. The flags are
// cleared by a guard whatever happens: build-running when the steps end, busy unless a disk
// image keeps it.
class BuildThread {
public:
    struct Flags {
        std::atomic<int>* buildRunning = nullptr;
        std::function<void()> releaseBusy;
    };
    BuildThread() = default;
    ~BuildThread(); // waits for a running build
    BuildThread(const BuildThread&) = delete;
    BuildThread& operator=(const BuildThread&) = delete;

    // Starts the steps of `run` on a new thread; `finish(succeeded)` is then called on
    // `uiContext`'s thread and returns whether the busy flag stays set. False (nothing started)
    // when the build-running flag was set already.
    bool Start(BuildRun run, Flags flags, QObject* uiContext,
               std::function<bool(bool succeeded)> finish);
    // Waits for the thread (tests).
    void Wait();

private:
    std::thread m_thread;
};
