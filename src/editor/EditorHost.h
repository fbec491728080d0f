#pragma once
class CObject;

// What the page model tells the editor's windows. The main window implements it; a page with
// no host attached (build, renames, import, tests) tells nobody.
class EditorHost {
public:
    virtual ~EditorHost() = default;

    // The zoom factor of the page views: canvas pixels per module pixel.
    virtual float ZoomFactor() const = 0;
    // The property pane shows an object: code 0 with none (several or no elements), 108 with
    // a page, an element kind with an element.
    virtual void ShowProperties(int code, CObject* object) = 0;
    // An element was created: the element tool goes back to the selection arrow. Runs after
    // the current event has been handled.
    virtual void PostToolFinished() = 0;
    // A click or band selection left two or more elements selected (1), or one (0): the
    // alignment and distribution commands follow.
    virtual void SetMultipleSelection(int on) { (void)on; }
    // An element or a page leaves the editor and is about to be deleted (removed, its creation
    // undone, a key's pop-up pair deleted, the page reset or closed). Whoever shows it lets go.
    virtual void ObjectRemoved(CObject* object) { (void)object; }
};
