#pragma once
// The project commands of the main window: New, Open, Save (also in the background), Save As,
// Close and Exit, and the requests of the welcome dialog and the start-up. Each is a fixed
// sequence over the project object, the resource tree, the font library, the open pages, the
// project history and "editor.ini"; the user's answers come through IUserPrompts.
//
// Everything runs on the UI thread except the mirror of a background save. One guard serialises
// them: every command, and the build, waits for a running background save before it goes on,
// so that nothing deletes or rewrites the working copy under it.
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

#include "app/ProjectHistory.h"

class CFolderMirror;
class CFontLibrary;
class CProjectManager;
class IProjectTree;
class IUserPrompts;
class QObject;
enum class SaveAnswer;

class ProjectCommands {
public:
    static constexpr int kWelcomeOpen = 1226;
    static constexpr int kWelcomeNew = 1290;

    // `projectPath` is the application's path of the open project file; `mirror` saves on the
    // UI thread.
    ProjectCommands(CProjectManager& project, CFolderMirror& mirror, CFontLibrary& fonts, IProjectTree& tree,
                    IUserPrompts& prompts, QString& projectPath);
    // Waits for a running background save.
    ~ProjectCommands();
    ProjectCommands(const ProjectCommands&) = delete;
    ProjectCommands& operator=(const ProjectCommands&) = delete;

    // The property pane, told when a project was opened or created.
    void SetPropertyPane(QObject* pane) { m_propertyPane = pane; }
    // Runs on the save's own thread when a background save has ended (the main window clears its
    // save-running flag there).
    void SetBackgroundSaveEnded(std::function<void()> ended) { m_backgroundSaveEnded = std::move(ended); }
    // Tests: runs on the save's thread before it mirrors anything.
    void SetBeforeBackgroundMirror(std::function<void()> hook) { m_beforeMirror = std::move(hook); }

    // ---- the commands ----
    void NewProject();
    void OpenProject();
    // Opens the project file at the path (the start-up, the welcome dialog's history, Save As).
    void OpenProjectAt(const QString& path);
    // Window message 0xFB8: opens the project at the project path unless a project is open.
    void OpenRememberedProject();
    // Window message 0x1788: 1226 opens, 1290 creates a project; other codes do nothing.
    void WelcomeCommand(int code);
    // Window message 0x4C9: the "saved" line while a project is open.
    void ProjectSaved();
    // Save: true when the project is saved (also when nothing needed saving). False, starting
    // nothing, while a save runs on this thread (a box of it is open).
    bool Save();
    // Left Ctrl+S: Save with the backup and the mirror on their own thread. False, starting
    // nothing, while a background save or a save on this thread runs.
    bool StartBackgroundSave();
    bool IsBackgroundSaveRunning() const { return m_backgroundRunning != 0; }
    // Whether a save, Save As or the first part of a background save runs on this thread: a box
    // one of its steps shows runs the event loop, and no other save may start from there.
    bool IsSaving() const { return m_saving; }
    // The guard: returns once no background save runs.
    void WaitForBackgroundSave();
    // Runs `save` (the build's save) once no background save runs, marked as a save of this
    // thread. False, running nothing, while a save runs on this thread.
    bool RunAsSave(const std::function<void()>& save);
    // Save As: true when the project was copied to the new folder and opened there. False,
    // starting nothing, while a save runs on this thread.
    bool SaveAs();
    void CloseProject();
    // Exit or the main window's close box: false keeps the window open.
    bool CloseForExit();

    // ---- steps the commands share ----
    // Every file that describes the project, into the working copy: the tree file, the open
    // pages, the project file, the font configuration and "Usrbin.qlb"; then the previous
    // name's files after a rename. False, with an ERROR line naming it, when a file was not
    // written.
    bool WriteProjectFiles();
    // Save As's close: history, page windows, working copy, tree, project, font slots.
    void CloseProjectQuietly();

    ProjectHistory& History() { return m_history; }

private:
    bool WorkingCopyExists() const;
    // Waits for a background save; true when a project is open and its working copy exists
    // (otherwise with the missing-copy line).
    bool ReadyToSave();
    // The steps of Save and Save As, run while the save is marked as running.
    bool SaveSteps();
    bool SaveAsSteps();
    // The project's new name, in the project and on the tree's root.
    void RenameProject(const QString& name);
    // A Save As that stopped: the project keeps the name it had, in the working copy too.
    void TakeBackSaveAsName(const QString& name, const QString& formerName);
    // The line that a stopped save left the project unsaved; false.
    bool SaveStopped();
    // The question, asked only with a modified open project (otherwise No).
    SaveAnswer AskSave();
    void AddToHistory();
    // The closing steps, without and with a save. CloseWithSave is false (and nothing is closed)
    // when the save failed.
    void CloseSteps();
    bool CloseWithSave();
    bool SaveOpenPages();
    void RemoveRenameLeftovers();
    void ProjectFilesLoaded();
    // A WARNING line for each picture file of the tables that the working copy lacks.
    void NameMissingPictures();
    void SetProjectPathToProjectFolder();
    void FinishBackgroundSave();

    CProjectManager& m_project;
    CFolderMirror& m_mirror;
    CFontLibrary& m_fonts;
    IProjectTree& m_tree;
    IUserPrompts& m_prompts;
    QString& m_projectPath;
    QPointer<QObject> m_propertyPane;
    ProjectHistory m_history;

    bool m_saving = false;
    std::thread m_backgroundSave;
    std::atomic<int> m_backgroundRunning{0};
    std::function<void()> m_backgroundSaveEnded;
    std::function<void()> m_beforeMirror;
};
