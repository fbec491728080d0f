#pragma once
// The "Properties" pane: one view per grid of the pane's logic in a stack, one of them shown,
// and a blank page for codes without a grid. The main window puts it into its dock and sends
// it (or its logic) the pane's messages.
#include <QWidget>

#include <array>

#include "properties/PaneGrids.h"
#include "properties/PropertiesPane.h"

class QStackedWidget;
class PropGridView;

class PropertiesWnd : public QWidget {
    Q_OBJECT
public:
    explicit PropertiesWnd(const ElementLimits& limits, QWidget* parent = nullptr);
    ~PropertiesWnd() override;

    PropertiesPane& pane() { return *m_pane; }
    PropGridView* view(int gridIndex) const;
    // The view shown, null while no grid is.
    PropGridView* shownView() const;

    // ---- what the main window and the canvas call ----
    void ShowElementProperties(int code, CObject* object) { m_pane->ShowElementProperties(code, object); }
    void RefreshElementGeometry(CPageElement* element, int code) { m_pane->RefreshElementGeometry(element, code); }
    void RefillFontLists() { m_pane->RefillFontLists(); }
    void ObjectRemoved(CObject* object) { m_pane->ObjectRemoved(object); }
    // After a language switch: the title and the grids in the new language, the shown grid
    // reloaded.
    void Relabel();
    // Ends an open edit in whichever grid has one.
    void finishEditing(bool commit);

protected:
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showGrid(int index);

    PropertiesPane* m_pane;
    QStackedWidget* m_stack;
    std::array<PropGridView*, PaneGrid::kCount> m_views{};
    QWidget* m_blank;
};
