#pragma once
// What the tree's commands work with besides the tree: the project (and through it the open page
// windows, the message box and the property pane), the clipboard, the file choices, the project's
// Save, the id-change warning flag, and the property pane's reload.
#include <functional>

class CProjectManager;
class IClipboardPort;
class ITreeFileDialogs;

struct TreeCommandContext {
    CProjectManager* project = nullptr;
    IClipboardPort* clipboard = nullptr;
    ITreeFileDialogs* fileDialogs = nullptr;
    // The project's Save command: false when the project was not saved (the user cancelled or a
    // write failed, and was told why). Save may become Save As, which reopens the project and
    // builds the tree anew.
    std::function<bool()> saveProject;
    // The application's "Show this warning next time" of the id-change warning; without one the
    // warning counts as on.
    int* idChangeWarning = nullptr;
    // The property pane shows its current object again.
    std::function<void()> reloadProperties;

    void ReloadProperties() const
    {
        if (reloadProperties)
            reloadProperties();
    }
    bool IdChangeWarningOn() const { return !idChangeWarning || *idChangeWarning != 0; }
};
