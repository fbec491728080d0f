// The main window's event filter as a decision table, and the skin table of the profile.
#include <gtest/gtest.h>

#include "app/FrameFilter.h"
#include "app/Profile.h"

namespace {

using K = FrameEventKind;
using A = FrameAction;

// Left and right Ctrl are separate flags because the table treats them differently: right Ctrl
// alone starts nothing, and both together act like left Ctrl for S and are required for T.
FrameEvent Key(FrameKey key, bool leftCtrl = false, bool rightCtrl = false, bool shift = false)
{
    FrameEvent e;
    e.kind = K::KeyPress;
    e.key = key;
    e.leftCtrl = leftCtrl;
    e.rightCtrl = rightCtrl;
    e.shift = shift;
    return e;
}

// Builds an event of a kind other than key or wheel. messageCode is read for PrivateMessage
// events.
FrameEvent Event(K kind, int code = 0)
{
    FrameEvent e;
    e.kind = kind;
    e.messageCode = code;
    return e;
}

// ctrlAlone marks the wheel as turned with Ctrl held. Without it the wheel never asks for a zoom.
FrameEvent Wheel(int delta, bool ctrlAlone)
{
    FrameEvent e;
    e.kind = K::Wheel;
    e.wheelDelta = delta;
    e.ctrlAloneOnWheel = ctrlAlone;
    return e;
}

// Flags with only projectOpen set by the helper. The tests set busy, saving, building or imaging
// on copies of it.
FrameFlags Open(bool open = true)
{
    FrameFlags f;
    f.projectOpen = open;
    return f;
}

} // namespace

// A FilterDecision pairs the action to start with whether the event is swallowed. While a build
// runs, every user input gives {None, true}, even keys that would otherwise start something.
TEST(FrameFilter, WhileBuildingUserInputAndMessagesOtherThanBuildProgressAreSwallowed)
{
    FrameFlags building = Open();
    building.buildRunning = true;
    for (K kind : {K::KeyPress, K::KeyRelease, K::Mouse, K::Wheel, K::ContextMenu, K::DragDrop, K::Shortcut,
                   K::CloseBox}) {
        SCOPED_TRACE(int(kind));
        EXPECT_EQ(filterDecision(Event(kind), building), (FilterDecision{A::None, true}));
    }
    // F7, Ctrl+N and Ctrl+wheel start nothing either.
    EXPECT_EQ(filterDecision(Key(FrameKey::F7), building), (FilterDecision{A::None, true}));
    EXPECT_EQ(filterDecision(Key(FrameKey::N, true), building), (FilterDecision{A::None, true}));
    EXPECT_EQ(filterDecision(Wheel(-120, true), building), (FilterDecision{A::None, true}));
    // Each listed private code is swallowed during a build, including 0x7E8, which starts
    // ToolFinished when no build runs.
    for (int code : {0x4C9, 0x4FF, 0x50E, 0x518, 0x590, 0x7E8, 0xFB8, 0x1788, 0x1789})
        EXPECT_EQ(filterDecision(Event(K::PrivateMessage, code), building), (FilterDecision{A::None, true})) << code;
    // These two private codes are the only ones shown that pass through during a build.
    for (int code : {0x658, 0x659})
        EXPECT_EQ(filterDecision(Event(K::PrivateMessage, code), building), (FilterDecision{A::None, false}));
    // Painting, layout, timers and queued calls pass.
    EXPECT_EQ(filterDecision(Event(K::Other), building), (FilterDecision{A::None, false}));
}

// The key rules are checked in order and the first match decides. Ctrl+Shift+S therefore gives
// SaveAs even while a save runs, while plain Ctrl+S is dropped then. F7 and F9 are dropped while
// busy or while the image runs.
TEST(FrameFilter, GlobalKeysFirstMatchDecides)
{
    FrameFlags saving = Open();
    saving.saveRunning = true;
    FrameFlags busy = Open();
    busy.busy = true;
    FrameFlags imaging = Open();
    imaging.imageRunning = true;

    struct Case {
        const char* name;
        FrameEvent event;
        FrameFlags flags;
        FilterDecision expected;
    };
    // Only Exit, NewProject and OpenProject swallow their key, and these three work without an
    // open project. Both-Ctrl+T works only when no project is open.
    const Case cases[] = {
        {"left Ctrl+Shift+S", Key(FrameKey::S, true, false, true), Open(), {A::SaveAs, false}},
        {"left Ctrl+Shift+S, no project", Key(FrameKey::S, true, false, true), Open(false), {A::None, false}},
        {"left Ctrl+Shift+S while saving", Key(FrameKey::S, true, false, true), saving, {A::SaveAs, false}},
        {"left Ctrl+S", Key(FrameKey::S, true), Open(), {A::BackgroundSave, false}},
        {"left Ctrl+S while saving", Key(FrameKey::S, true), saving, {A::None, false}},
        {"left Ctrl+S, no project", Key(FrameKey::S, true), Open(false), {A::None, false}},
        {"right Ctrl+S", Key(FrameKey::S, false, true), Open(), {A::None, false}},
        {"both Ctrl+S", Key(FrameKey::S, true, true), Open(), {A::BackgroundSave, false}},
        {"left Ctrl+Q", Key(FrameKey::Q, true), Open(false), {A::Exit, true}},
        {"left Ctrl+N", Key(FrameKey::N, true), Open(false), {A::NewProject, true}},
        {"left Ctrl+O", Key(FrameKey::O, true), Open(), {A::OpenProject, true}},
        {"right Ctrl+O", Key(FrameKey::O, false, true), Open(), {A::None, false}},
        {"plain N", Key(FrameKey::N), Open(), {A::None, false}},
        {"F7", Key(FrameKey::F7), Open(), {A::Build, false}},
        {"F7, no project", Key(FrameKey::F7), Open(false), {A::None, false}},
        {"F7 while busy", Key(FrameKey::F7), busy, {A::None, false}},
        {"F7 while the image runs", Key(FrameKey::F7), imaging, {A::None, false}},
        {"F9", Key(FrameKey::F9), Open(), {A::Download, false}},
        {"F9 while busy", Key(FrameKey::F9), busy, {A::None, false}},
        {"F9 while the image runs", Key(FrameKey::F9), imaging, {A::None, false}},
        {"both Ctrl+T, no project", Key(FrameKey::T, true, true), Open(false), {A::ImportDgus, false}},
        {"both Ctrl+T with a project", Key(FrameKey::T, true, true), Open(), {A::None, false}},
        {"left Ctrl+T", Key(FrameKey::T, true), Open(false), {A::None, false}},
        {"other key", Key(FrameKey::Other, true), Open(), {A::None, false}},
    };
    // The case name is printed with any mismatch.
    for (const Case& c : cases)
        EXPECT_EQ(filterDecision(c.event, c.flags), c.expected) << c.name;
}

TEST(FrameFilter, ElementCreatedAndWheelZoomRequests)
{
    // Outside a build, 0x7E8 starts ToolFinished and the event still passes on. 0x590 starts
    // nothing.
    EXPECT_EQ(filterDecision(Event(K::PrivateMessage, 0x7E8), Open()), (FilterDecision{A::ToolFinished, false}));
    EXPECT_EQ(filterDecision(Event(K::PrivateMessage, 0x590), Open()), (FilterDecision{A::None, false}));

    // While a wheel zoom is still pending, a new Ctrl+wheel starts nothing. Otherwise a negative
    // delta zooms out and a positive one zooms in.
    FrameFlags pending = Open();
    pending.wheelZoomPending = true;
    EXPECT_EQ(filterDecision(Wheel(-120, true), Open()), (FilterDecision{A::WheelZoomOut, false}));
    EXPECT_EQ(filterDecision(Wheel(120, true), Open()), (FilterDecision{A::WheelZoomIn, false}));
    EXPECT_EQ(filterDecision(Wheel(120, true), pending), (FilterDecision{A::None, false}));
    EXPECT_EQ(filterDecision(Wheel(120, false), Open()), (FilterDecision{A::None, false}));
}

// Ids 205–207 are Classic and 208–210 are Fashion. Only the first id of each group, 205 and 208,
// is marked, and the others give 0.
TEST(Skins, LookAndMarkOfEachSkinId)
{
    struct Case {
        int id;
        SkinLook look;
        int marked;
    };
    // 219 is Fashion while 215, 0 and 9999 are Classic, so ids outside the two groups are not all
    // given one look.
    const Case cases[] = {
        {205, SkinLook::Classic, 205}, {206, SkinLook::Classic, 0}, {207, SkinLook::Classic, 0},
        {208, SkinLook::Fashion, 208}, {209, SkinLook::Fashion, 0}, {210, SkinLook::Fashion, 0},
        {215, SkinLook::Classic, 0},   {219, SkinLook::Fashion, 0}, {0, SkinLook::Classic, 0},
        {9999, SkinLook::Classic, 0},
    };
    // Look and mark are checked together for each id.
    for (const Case& c : cases) {
        EXPECT_EQ(LookOfSkin(c.id), c.look) << c.id;
        EXPECT_EQ(MarkedSkinItem(c.id), c.marked) << c.id;
    }
}
