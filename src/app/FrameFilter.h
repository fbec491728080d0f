#pragma once
// The main window's filter over every event of the UI thread, as a pure decision: what an event
// starts (a global key, the element-created notice, a wheel-zoom request) and whether it is
// swallowed. While a build runs, user input and commands are swallowed; painting, layout,
// timers and queued calls always pass.

// What kind of event the filter looks at.
enum class FrameEventKind {
    KeyPress,
    KeyRelease,
    Mouse,          // presses, releases, double clicks, moves (also over the window frame)
    Wheel,
    ContextMenu,
    DragDrop,
    Shortcut,       // shortcut and shortcut-override events
    CloseBox,       // the window manager's close request
    PrivateMessage, // one of the editor's window messages
    Other,          // painting, layout, timers, queued calls and everything else
};

// Keys the filter knows; every other key is Other.
enum class FrameKey { Other, S, Q, N, O, T, F7, F9 };

struct FrameEvent {
    FrameEventKind kind = FrameEventKind::Other;
    FrameKey key = FrameKey::Other;
    bool shift = false;
    bool leftCtrl = false;    // the left Control key is down
    bool rightCtrl = false;   // the right Control key is down
    int messageCode = 0;      // for a private message
    bool ctrlAloneOnWheel = false; // a wheel turn with Control as the only key and no button
    int wheelDelta = 0;       // negative: turned towards the user
};

// The flags of the project and the main window the decision reads.
struct FrameFlags {
    bool buildRunning = false;
    bool projectOpen = false;
    bool busy = false;          // a build or download command is running
    bool imageRunning = false;  // a disk image is being written
    bool saveRunning = false;   // the background save runs
    bool wheelZoomPending = false;
};

enum class FrameAction {
    None,
    SaveAs,
    BackgroundSave,
    Exit,
    NewProject,
    OpenProject,
    Build,
    Download,
    ImportDgus,
    ToolFinished, // an element was created: the tool goes back to the arrow
    WheelZoomOut, // wheel-zoom request 1
    WheelZoomIn,  // wheel-zoom request 2
};

struct FilterDecision {
    FrameAction action = FrameAction::None;
    bool swallow = false;
    bool operator==(const FilterDecision&) const = default;
};

// Whether a private message passes while a build runs (0x658 and 0x659 only).
bool PassesDuringBuild(int messageCode);

FilterDecision filterDecision(const FrameEvent& event, const FrameFlags& flags);
