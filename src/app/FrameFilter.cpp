/*
 * Turns one UI event and the window's flags into a FilterDecision. While a build runs, user input
 * is swallowed, and so is every private message except the two build messages. Otherwise a key
 * press goes through the ordered global-key tests, the element-created message finishes the tool,
 * and a wheel turn with Control alone asks for a zoom. Everything else passes with no action.
 */
#include "app/FrameFilter.h"

#include "platform/WindowMessages.h"

namespace {

bool IsUserInput(FrameEventKind kind)
{
    switch (kind) {
    case FrameEventKind::KeyPress:
    case FrameEventKind::KeyRelease:
    case FrameEventKind::Mouse:
    case FrameEventKind::Wheel:
    case FrameEventKind::ContextMenu:
    case FrameEventKind::DragDrop:
    case FrameEventKind::Shortcut:
    case FrameEventKind::CloseBox:
        return true;
    case FrameEventKind::PrivateMessage:
    case FrameEventKind::Other:
        return false;
    }
    return false;
}

// A key whose combination matched still decides the outcome when its condition fails: the action
// becomes None, but that key's swallow flag is kept.
FilterDecision Run(FrameAction action, bool condition, bool swallow)
{
    return {condition ? action : FrameAction::None, swallow};
}

// The global keys, tested in this order; the first combination that matches decides, and its
// action runs only when its condition holds.
FilterDecision GlobalKey(const FrameEvent& e, const FrameFlags& f)
{
    // Build and Download need an open project with no command running and no disk image being
    // written.
    const bool commandFree = f.projectOpen && !f.busy && !f.imageRunning;
    // Ctrl+Shift+S must be tested before Ctrl+S. The Ctrl+S test ignores Shift, so it would
    // otherwise catch Save As as a background save.
    if (e.key == FrameKey::S && e.leftCtrl && e.shift)
        return Run(FrameAction::SaveAs, f.projectOpen, false);
    if (e.key == FrameKey::S && e.leftCtrl)
        return Run(FrameAction::BackgroundSave, f.projectOpen && !f.saveRunning, false);
    // Only Exit, NewProject and OpenProject swallow their key; the other keys leave swallow false.
    if (e.key == FrameKey::Q && e.leftCtrl)
        return Run(FrameAction::Exit, true, true);
    if (e.key == FrameKey::N && e.leftCtrl)
        return Run(FrameAction::NewProject, true, true);
    if (e.key == FrameKey::O && e.leftCtrl)
        return Run(FrameAction::OpenProject, true, true);
    if (e.key == FrameKey::F7)
        return Run(FrameAction::Build, commandFree, false);
    if (e.key == FrameKey::F9)
        return Run(FrameAction::Download, commandFree, false);
    if (e.key == FrameKey::T && e.leftCtrl && e.rightCtrl)
        return Run(FrameAction::ImportDgus, !f.projectOpen, false);
    return {};
}

} // namespace

bool PassesDuringBuild(int messageCode)
{
    return messageCode == WindowMessage::kBuildIgnored || messageCode == WindowMessage::kBuildProgress;
}

FilterDecision filterDecision(const FrameEvent& e, const FrameFlags& f)
{
    if (f.buildRunning) {
        // During a build no key reaches GlobalKey, so F7 cannot start a second build.
        if (IsUserInput(e.kind))
            return {FrameAction::None, true};
        if (e.kind == FrameEventKind::PrivateMessage && !PassesDuringBuild(e.messageCode))
            return {FrameAction::None, true};
    }
    switch (e.kind) {
    case FrameEventKind::KeyPress:
        return GlobalKey(e, f);
    case FrameEventKind::PrivateMessage:
        if (e.messageCode == WindowMessage::kElementCreated)
            return {FrameAction::ToolFinished, false};
        return {};
    case FrameEventKind::Wheel:
        if (e.ctrlAloneOnWheel && !f.wheelZoomPending)
            return {e.wheelDelta < 0 ? FrameAction::WheelZoomOut : FrameAction::WheelZoomIn, false};
        return {};
    default:
        return {};
    }
}
