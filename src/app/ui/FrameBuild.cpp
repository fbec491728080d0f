/*
 * Runs the main window's compile and download commands. Start either focuses a download window
 * that is already shown, downloads the existing output, or builds. A build saves on the UI thread
 * through new ProjectBuildServices, then runs on m_thread with a copy of the editor settings. Its
 * end comes back in the frame's context, where FinishBuild gets m_handOver, the window's side for
 * opening the folder, downloading, creating the disk image and showing errors. The prompt and
 * hand-over are owned defaults that tests may replace.
 */
#include "app/ui/FrameBuild.h"

#include "app/CommandIds.h"
#include "app/ui/DlgCompileSaveTips.h"
#include "app/ui/MainFrame.h"
#include "app/ui/OutputWnd.h"
#include "common/Multilingual.h"
#include "common/OrderedWork.h"
#include "compiler/ImageCreationJob.h"
#include "compiler/ProjectBuildServices.h"
#include "compiler/ui/DlgUsb.h"
#include "platform/WindowMessages.h"
#include "project/ProjectManager.h"

namespace {

// What follows a build on the main window: its download window and its disk-image creation.
class FrameHandOver : public BuildHandOver {
public:
    explicit FrameHandOver(CMainFrame& frame) : m_frame(frame) {}

    void OpenFolder(const QString& folder) override { m_frame.OpenOnDesktop(folder); }
    void StartDownload() override
    {
        if (CDlgUsb* dialog = m_frame.DownloadDialog())
            dialog->StartDownload();
    }
    bool StartImageCreation() override { return m_frame.ImageJob().Start(m_frame.Settings().outputDiskImage != 0); }
    void ShowError(const QString& text) override { m_frame.ShowError(text); }
    bool FocusDownloadIfShown() override
    {
        CDlgUsb* dialog = m_frame.DownloadDialog();
        // No download window means false, so Start goes on to build.
        return dialog && dialog->FocusStartIfShown();
    }

private:
    CMainFrame& m_frame;
};

bool IsDownloadCommand(int commandId)
{
    return commandId == Command::kDownloadToModule || commandId == Command::kDownload;
}

} // namespace

CFrameBuild::CFrameBuild(CMainFrame& frame, CProjectManager& project, CFolderMirror& mirror,
                         const CFontLibrary& fonts, Hooks hooks)
    : m_frame(frame), m_project(project), m_mirror(mirror), m_fonts(fonts), m_hooks(std::move(hooks)),
      m_ownPrompt(std::make_unique<DialogSavePrompt>(&frame)),
      m_ownHandOver(std::make_unique<FrameHandOver>(frame)),
      m_prompt(m_ownPrompt.get()), m_handOver(m_ownHandOver.get()), m_workers(DefaultWorkerCount())
{
}

CFrameBuild::~CFrameBuild()
{
    // Waiting keeps the build thread from outliving m_services and the references it works with.
    m_thread.Wait();
}

bool CFrameBuild::Start(int commandId)
{
    EditorState& settings = m_frame.Settings();
    if (IsDownloadCommand(commandId) && m_handOver->FocusDownloadIfShown())
        return false; // the window is shown already: nothing is built or started
    if (IsDownloadCommand(commandId) && !settings.buildBeforeDownload) {
        m_handOver->StartDownload(); // the existing output, without a build or its size check
        return false;
    }
    const BuildAction action = IsDownloadCommand(commandId) ? BuildAction::BuildAndDownload : BuildAction::Build;

    // save below replaces m_services, so the previous build must be done with it first.
    m_thread.Wait(); // the previous build's thread has handed its end over already
    if (m_project.buildRunning || !m_project.projectOpen)
        return false;
    if (QWidget* pane = m_frame.OutputPane()) {
        pane->show();
        pane->raise();
    }

    BuildSave saved = BuildSave::Skipped;
    // Kept as one callable so runAsSave can run it under its guard; it makes this build's
    // services, from the test maker when set, and records the save's outcome in saved.
    const auto save = [&] {
        m_services = m_makeServices ? m_makeServices()
                                    : std::make_unique<ProjectBuildServices>(m_project, m_mirror, m_fonts);
        m_services->SetProjectFilesWriter(m_hooks.writeProjectFiles);
        saved = SaveBeforeBuild(settings, *m_prompt, *m_services);
    };
    if (m_hooks.runAsSave) {
        if (!m_hooks.runAsSave(save))
            return false;
    } else {
        save();
    }
    // Checked again after the save, which may have run a prompt; a project closed by then ends the
    // command here.
    if (!m_project.projectOpen)
        return false;
    if (saved == BuildSave::Failed) {
        // A failed save is reported to the window as the build's failed phase, and no thread is
        // started.
        SendWindowMessage(&m_frame, WindowMessage::kBuildProgress, BuildPhase::kFailed);
        return false;
    }
    m_services->SaveOpenPages();

    BuildRun run;
    run.services = m_services.get();
    run.settings = settings; // the build works on a copy
    run.phaseTarget = &m_frame;
    run.workers = m_workers;
    // The end's own copy, so FinishBuild sees the settings this build ran with even if the
    // window's settings change meanwhile.
    const EditorState copy = run.settings;
    CMainFrame* frame = &m_frame;
    // The thread gets the busy flag and the call that releases it, and the end runs in the frame's
    // context; the end's keepBusy result is handed back to the thread.
    return m_thread.Start(run, {&m_project.buildRunning, [frame] { frame->ReleaseBusy(); }}, &m_frame,
                          [this, action, copy](bool succeeded) {
                              const bool keepBusy =
                                  FinishBuild(action, succeeded, copy, *m_services, *m_handOver);
                              m_frame.UpdateCommandStates();
                              return keepBusy;
                          });
}
