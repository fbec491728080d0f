#pragma once
// What the tree's commands work with besides the tree: the project (and through it the open page
// windows, the message box and the property pane), the clipboard, the file choices, and the
// property pane's reload.
#include <functional>

class CProjectManager;
class IClipboardPort;
class ITreeFileDialogs;

struct TreeCommandContext {
    CProjectManager* project = nullptr;
    IClipboardPort* clipboard = nullptr;
    ITreeFileDialogs* fileDialogs = nullptr;
    // The property pane shows its current object again.
    std::function<void()> reloadProperties;

    void ReloadProperties() const
    {
        if (reloadProperties)
            reloadProperties();
    }
};
