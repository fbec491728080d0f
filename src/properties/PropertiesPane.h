#pragma once
// The property pane's logic, without widgets: its 23 grids, built once; the object shown and
// the code it is shown under; the routing of a selection to its grid's loader and of an edit
// to the grid's applier; the geometry refresh and the font lists. The pane's window shows the
// grid this object names.
#include <QObject>
#include <QTime>

#include <array>
#include <functional>
#include <memory>

#include "common/ElementLimits.h"
#include "properties/PaneGrids.h"
#include "properties/PropGrid.h"
#include "properties/SheetDef.h"

class CFontLibrary;
class CObject;
class CPageElement;
class CProjectManager;
class CWorkArea;
class ElementHost;
class IUserNotifier;

class PropertiesPane : public QObject {
    Q_OBJECT
public:
    // A grid's loader fills it from the object shown (never null); its applier writes a
    // changed row into the object.
    using Loader = std::function<void(PropGrid& grid, CObject& object)>;
    using Applier = std::function<void(PropItem& row, CObject& object)>;

    explicit PropertiesPane(const ElementLimits& limits, QObject* parent = nullptr);
    ~PropertiesPane() override;

    // What the pane works with; any may be null (then what needs it does nothing).
    void SetProject(CProjectManager* project) { m_project = project; }
    void SetElementHost(ElementHost* host) { m_host = host; }
    void SetFontLibrary(const CFontLibrary* fonts) { m_fonts = fonts; }
    // Where the message boxes the appliers ask for are shown, after the edit has been handled.
    void SetMessageBoxes(IUserNotifier* notifier) { m_messageBoxes = notifier; }

    // The local time the previews that show it are written with (the system clock unless
    // replaced).
    void SetClock(std::function<QTime()> clock) { m_clock = std::move(clock); }
    QTime Now() const { return m_clock(); }

    CProjectManager* Project() const { return m_project; }
    ElementHost* Host() const { return m_host; }
    const CFontLibrary* Fonts() const { return m_fonts; }
    const ElementLimits& Limits() const { return m_limits; }

    PropGrid* grid(int index) const;
    const SheetDef& sheet(int index) const { return m_sheets[size_t(index)]; }
    // A grid's own loader and applier, replacing the shared ones.
    void SetSheetHandlers(int gridIndex, Loader loader, Applier applier);

    // ---- selection ----
    // Shows the object under the code: stores both, shows the code's grid (0: the empty one,
    // none for a code without a grid) and runs its loader. An open editor commits to the
    // object it was opened for first.
    void ShowElementProperties(int code, CObject* object);
    int CurrentCode() const { return m_code; }
    CObject* CurrentObject() const { return m_object; }
    // The grid shown, -1 for none.
    int ShownGrid() const { return m_shownGrid; }
    // Reloads the shown grid from the current object (after a change of the project's lists,
    // the address display mode or the language).
    void Reload() { ShowElementProperties(m_code, m_object); }

    // An element or page leaves the editor. When it is shown, the pane shows the empty grid
    // and writes into it no more.
    void ObjectRemoved(CObject* object);

    // ---- edits ----
    // A user's edit of a row of one of the grids: the project is marked modified, then the
    // current code's applier runs when the row is in the grid shown.
    void OnPropertyChanged(PropItem* row);
    // Asks for a message box, shown once the current edit has been handled.
    void RequestMessageBox(const QString& text);

    // ---- the rows every grid shares, for the sheets' own loaders and appliers ----
    // The General rows and Font from the object (a page: its name and the screen size).
    void LoadShared(PropGrid& grid, CObject& object);
    // X, Y, Width, Height and ID of an element.
    void ApplyShared(PropItem& row, CObject& object);

    // ---- grid services ----
    // The General group of a kind's grid (the 18 kinds that have one), else null.
    PropItem* GetFirstGroup(int kind) const;
    // X, Y, Width and Height of the kind's General group from the element's rectangle.
    void RefreshGeometryProps(const CPageElement* element, int kind);
    // The main window's refresh after an element moved (messages 0x4FF and 0x50D): only for
    // an element still on an open page. A pop-up window refreshes its General rows and its pop
    // position, a pop-up title the title grid of its type, other kinds their General group.
    void RefreshElementGeometry(CPageElement* element, int code);
    // The Font rows of the seven text grids list the project's fonts.
    void RefillFontLists();
    // The Call Keyboard lists of the key grids, after a project was opened (message 0x6BD):
    // "None" and the pop-up keyboards, and with the project's GUI_KEYBOARD flag every keyboard.
    // The flag is kept for later rebuilds of the lists.
    void OnRefillKeyboardLists(bool keyboardFlag);
    bool KeyboardListFlag() const { return m_keyboardFlag; }
    // The language switch's part: an open editor commits, then every grid but the Draw Pad's
    // takes its group and row labels, its kind name and its fixed option lists in the current
    // language, then the shown grid is reloaded so that its values follow.
    void Relabel();

Q_SIGNALS:
    // Before the shown object changes or the shown grid is rebuilt: an open editor commits.
    void finishEditingRequested();
    // The grid to show (-1: none).
    void gridShown(int index);

protected:
    bool event(QEvent* event) override;

private:
    bool IsAlive(const CPageElement* element) const;
    // Labels and lists by position, as the definition built them; rows a loader added after
    // them stay as they are.
    void RelabelGrid(PropGrid& shown, const SheetDef& def) const;
    void RelabelRow(PropItem& row, const SheetRow& def) const;

    std::vector<SheetDef> m_sheets;
    std::array<std::unique_ptr<PropGrid>, PaneGrid::kCount> m_grids;
    std::array<Loader, PaneGrid::kCount> m_loaders;
    std::array<Applier, PaneGrid::kCount> m_appliers;
    ElementLimits m_limits;
    CProjectManager* m_project = nullptr;
    ElementHost* m_host = nullptr;
    const CFontLibrary* m_fonts = nullptr;
    IUserNotifier* m_messageBoxes = nullptr;
    std::function<QTime()> m_clock = &QTime::currentTime;
    CObject* m_object = nullptr;
    int m_code = 0;
    int m_shownGrid = PaneGrid::kEmpty;
    bool m_keyboardFlag = true;
};
