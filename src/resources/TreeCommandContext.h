#pragma once
// What the tree's page and rename commands work with besides the tree: the project (and through
// it the open page windows, the message box and the property pane), the clipboard, and the
// property pane's reload.
#include <functional>

class CProjectManager;
class IClipboardPort;

struct TreeCommandContext {
    CProjectManager* project = nullptr;
    IClipboardPort* clipboard = nullptr;
    // The property pane shows its current object again.
    std::function<void()> reloadProperties;

    void ReloadProperties() const
    {
        if (reloadProperties)
            reloadProperties();
    }
};
