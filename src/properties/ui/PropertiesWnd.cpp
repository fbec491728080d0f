/*
 * Wraps a PropertiesPane in a widget. It holds one stacked page per pane grid, in grid order, plus
 * a blank page, and the pane's gridShown signal picks the page. Open edits are committed in every
 * view when the pane asks or the window hides, and the pane's message events are forwarded to it.
 */
#include "properties/ui/PropertiesWnd.h"

#include <QApplication>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/Multilingual.h"
#include "platform/WindowMessages.h"
#include "properties/ui/ColourDialog.h"
#include "properties/ui/ColourEditor.h"
#include "properties/ui/PropGridView.h"

PropertiesWnd::PropertiesWnd(const ElementLimits& limits, QWidget* parent)
    : QWidget(parent), m_pane(new PropertiesPane(limits, this)), m_stack(new QStackedWidget(this)),
      m_blank(new QWidget(this))
{
    setObjectName(QStringLiteral("propertiesPane"));
    // "other..." of the colour rows opens the editor's own colour dialog.
    SetColourChooser(&ColourDialog::Choose);
    setWindowTitle(ui().strPropProperties);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    for (int i = 0; i < PaneGrid::kCount; ++i) {
        m_views[size_t(i)] = new PropGridView(m_stack);
        m_views[size_t(i)]->setGrid(m_pane->grid(i));
        m_stack->addWidget(m_views[size_t(i)]);
    }
    // Added after the views, it is the page for any index that has no view.
    m_stack->addWidget(m_blank);
    connect(m_pane, &PropertiesPane::finishEditingRequested, this, [this] { finishEditing(true); });
    connect(m_pane, &PropertiesPane::gridShown, this, &PropertiesWnd::showGrid);
    showGrid(m_pane->ShownGrid());
}

PropertiesWnd::~PropertiesWnd() = default;

PropGridView* PropertiesWnd::view(int gridIndex) const
{
    // Null for any index outside 0 to kCount - 1.
    return gridIndex >= 0 && gridIndex < PaneGrid::kCount ? m_views[size_t(gridIndex)] : nullptr;
}

PropGridView* PropertiesWnd::shownView() const
{
    // The cast yields null while the blank page is current.
    return qobject_cast<PropGridView*>(m_stack->currentWidget());
}

void PropertiesWnd::showGrid(int index)
{
    PropGridView* shown = view(index);
    m_stack->setCurrentWidget(shown ? static_cast<QWidget*>(shown) : m_blank);
}

void PropertiesWnd::finishEditing(bool commit)
{
    // Every view is asked; a view without an open editor returns at once.
    for (PropGridView* v : m_views)
        v->finishEditing(commit);
}

void PropertiesWnd::Relabel()
{
    setWindowTitle(ui().strPropProperties);
    m_pane->Relabel();
}

bool PropertiesWnd::event(QEvent* event)
{
    // The pane's messages may be sent to the window as to its logic.
    if (event->type() == CMessageEvent::EventType())
        return QCoreApplication::sendEvent(m_pane, event);
    return QWidget::event(event);
}

void PropertiesWnd::hideEvent(QHideEvent* event)
{
    // Hiding commits the open edit so its value reaches the grid.
    finishEditing(true);
    QWidget::hideEvent(event);
}

void PropertiesWnd::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ApplicationFontChange) {
        // Views hidden in the stack get the new font too.
        for (PropGridView* v : m_views)
            v->setFont(QApplication::font());
    }
    QWidget::changeEvent(event);
}
