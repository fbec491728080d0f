#pragma once
// The main window's build and download entries (F7, F9, Compile, Download To Module, Build and
// Download on the toolbar), run once the window has taken its busy flag: the save before
// compiling on the UI thread, then the build thread, then its end back on the UI thread.
#include <functional>
#include <memory>

#include "compiler/BuildSequence.h"

class CFolderMirror;
class CFontLibrary;
class CMainFrame;
class CProjectManager;
class ProjectBuildServices;

class CFrameBuild {
public:
    struct Hooks {
        // Writes the project files into the working copy (the project commands' step).
        std::function<bool()> writeProjectFiles;
        // Runs the build's save once no background save runs, marked as a save of this thread
        // (the project commands' guard); false, running nothing, while a save runs on this
        // thread (its box is open), which the build cannot wait for.
        std::function<bool(const std::function<void()>& save)> runAsSave;
    };

    CFrameBuild(CMainFrame& frame, CProjectManager& project, CFolderMirror& mirror, const CFontLibrary& fonts,
                Hooks hooks);
    ~CFrameBuild(); // waits for a running build

    // The entry of a command; true when something was started (which releases the busy flag
    // when it ends).
    bool Start(int commandId);
    // Tests: the prompt, what follows a build, the worker count; waiting for the thread.
    void SetPrompt(BuildSavePrompt* prompt) { m_prompt = prompt; }
    void SetHandOver(BuildHandOver* handOver) { m_handOver = handOver; }
    void SetWorkers(int workers) { m_workers = workers; }
    // Tests: makes the services of each build (steps held or timed); none: the project's own.
    using ServicesMaker = std::function<std::unique_ptr<ProjectBuildServices>()>;
    void SetServicesMaker(ServicesMaker make) { m_makeServices = std::move(make); }
    void Wait() { m_thread.Wait(); }

private:
    CMainFrame& m_frame;
    CProjectManager& m_project;
    CFolderMirror& m_mirror;
    const CFontLibrary& m_fonts;
    Hooks m_hooks;
    std::unique_ptr<BuildSavePrompt> m_ownPrompt;
    std::unique_ptr<BuildHandOver> m_ownHandOver;
    BuildSavePrompt* m_prompt;
    BuildHandOver* m_handOver;
    int m_workers;
    ServicesMaker m_makeServices;
    std::unique_ptr<ProjectBuildServices> m_services;
    BuildThread m_thread;
};
