#pragma once
// What the main window asks of the parts of the editor that plug into it: the project, build and
// import commands, the property pane and resource tree, and the open page documents. Each
// method does nothing by default, so the window runs with whatever is plugged in.
#include <QString>

class CObject;

// Commands the main window starts but does not run itself.
class FrameCommands {
public:
    virtual ~FrameCommands() = default;
    // A menu or toolbar command by its id (Command::k...), also the global keys' commands.
    virtual void Run(int /*commandId*/) {}
    // A build or download entry (Compile or Download To Module from the menu or F7/F9, Build or
    // Download from the toolbar), run once the main window has taken its busy flag. True when
    // something was started, which then releases the flag when it ends; false releases it now.
    virtual bool StartBuild(int /*commandId*/) { return false; }
    // Left Ctrl+S: the background save; the main window has set its save-running flag.
    virtual void StartBackgroundSave() {}
    // Window message 0xFB8: open the project at the remembered path.
    virtual void OpenRememberedProject(const QString& /*path*/) {}
    // Window message 0x1788: a welcome-dialog command (1226 open, 1290 new).
    virtual void WelcomeCommand(int /*code*/) {}
    // Window message 0x4C9: a save has ended.
    virtual void ProjectSaved() {}
    // Start-up without a project on the command line: the welcome dialog.
    virtual void RunWelcome() {}
    // The main window is being closed (not while a build runs or the window is busy): closes
    // the project, asking about unsaved changes. False keeps the window open.
    virtual bool CloseForExit() { return true; }
};

// The property pane and the resource tree, as the main window uses them.
class FramePanes {
public:
    virtual ~FramePanes() = default;
    // Window messages 0x4FF and 0x50D: position and size of an element still on an open page.
    virtual void RefreshElementGeometry(CObject* /*element*/, int /*kind*/) {}
    // Window message 0x518.
    virtual void RefillFontLists() {}
    // Shows the current grid again with its object (after the address display toggle).
    virtual void ReloadProperties() {}
    // Relabels every VP item of the tree: Modbus holding-register form or linear form.
    virtual void RelabelVpItems(bool /*modbus*/) {}
    // The language changed: the panes relabel what they built from the text tables.
    virtual void Relabel() {}
    // An element or page leaves the editor and is about to be deleted: the pane lets go of it.
    virtual void ObjectRemoved(CObject* /*object*/) {}
};

// The open page documents.
class FrameDocuments {
public:
    virtual ~FrameDocuments() = default;
    // Whether the element lies on a page that is still open (a posted message may outlive it).
    virtual bool IsElementOpen(const CObject* /*element*/) const { return false; }
    // Window message 0x1789: every element of every open page drawn again with its font.
    virtual void RerenderPages() {}
    // The language changed: the element labels on the open pages follow.
    virtual void Relabel() {}
};
