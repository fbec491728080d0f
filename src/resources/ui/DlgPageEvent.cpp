/*
 * Lays out a page's function list beside a property grid and hands all data work to PageEvents,
 * which is built on the page, the project and the dialog's grid. Each list row keeps its
 * function's event id in the id cell, and every handler turns a row into that id before calling
 * PageEvents. Selecting a row shows its properties, a double click sets up the rename callback,
 * Add appends the returned row, and Delete removes a row only when PageEvents agrees. The grid's
 * editor is finished before the selection moves or a row is deleted.
 */
#include "resources/ui/DlgPageEvent.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/Multilingual.h"
#include "properties/PropGrid.h"
#include "properties/ui/PropGridModel.h"
#include "properties/ui/PropGridView.h"
#include "resources/ui/ExListCtrl.h"

namespace {

constexpr int kIdColumn = 0;
constexpr int kNameColumn = 1;
// The id is also stored as item data, so EventIdOfRow reads a number rather than parsing the
// cell's text.
constexpr int kEventIdRole = Qt::UserRole;

} // namespace

CDlgPageEvent::CDlgPageEvent(CWorkArea& page, CProjectManager& project, QWidget* parent)
    : QDialog(parent)
    , m_grid(new PropGrid(this))
    , m_list(new CExListCtrl(this))
    , m_gridView(new PropGridView(this))
    , m_listGroup(new QGroupBox(this))
    , m_propertiesGroup(new QGroupBox(this))
    , m_add(new QPushButton(this))
    , m_delete(new QPushButton(this))
    , m_close(new QPushButton(this))
{
    setObjectName(QStringLiteral("DlgPageEvent"));
    m_grid->setMarkModified(false);
    // m_events needs the grid, and it must exist before FillEventList and SetTexts, which both use
    // it.
    m_events = std::make_unique<PageEvents>(page, project, *m_grid);

    m_list->setColumnCount(2);
    m_list->setColumnWidth(kIdColumn, 100);
    m_list->setColumnWidth(kNameColumn, 222);
    m_list->horizontalHeader()->setStretchLastSection(true);
    // The filter lets eventFilter catch the Delete key on the list.
    m_list->installEventFilter(this);
    m_gridView->setHeaderHidden(false);
    m_gridView->setRootIsDecorated(false);
    m_gridView->setGrid(m_grid);
    m_gridView->header()->resizeSection(0, 80);

    // Enter in the list or the grid presses no button.
    for (QPushButton* button : {m_add, m_delete, m_close})
        button->setAutoDefault(false);

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_add);
    listButtons->addWidget(m_delete);
    listButtons->addStretch();
    auto* listLayout = new QVBoxLayout(m_listGroup);
    listLayout->addWidget(m_list);
    listLayout->addLayout(listButtons);
    auto* gridLayout = new QVBoxLayout(m_propertiesGroup);
    gridLayout->addWidget(m_gridView);
    auto* groups = new QHBoxLayout;
    groups->addWidget(m_listGroup, 3);
    groups->addWidget(m_propertiesGroup, 2);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(closeRow);
    resize(720, 400);

    connect(m_add, &QPushButton::clicked, this, &CDlgPageEvent::OnAdd);
    connect(m_delete, &QPushButton::clicked, this, &CDlgPageEvent::OnDelete);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &CDlgPageEvent::OnSelectionChanged);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &CDlgPageEvent::OnDoubleClicked);

    FillEventList();
    // Only the name column takes in-place edits, on any row.
    m_list->EnableEditing(-1, kNameColumn);
    // SetTexts runs after the events exist, since it ends by calling their Relabel.
    SetTexts();
}

CDlgPageEvent::~CDlgPageEvent()
{
    // An open grid editor commits while the functions are still there; the list's edit box,
    // which may lose its focus while the list goes, reaches nothing.
    m_gridView->setGrid(nullptr);
    m_list->SetCommitCallback({});
}

void CDlgPageEvent::SetTexts()
{
    const UiTexts& texts = ui();
    setWindowTitle(texts.strCtxPageFunction);
    m_list->setHorizontalHeaderLabels({QStringLiteral("ID"), texts.strDlgFunctionName});
    m_listGroup->setTitle(texts.strDlgFunctionsList);
    m_propertiesGroup->setTitle(texts.strDlgFunctionProperties);
    m_add->setText(texts.strDlgAdd);
    m_delete->setText(texts.strCtxDelete);
    m_close->setText(texts.strDlgClose);
    m_gridView->gridModel()->setHeaderTitles(texts.strCtxProperty, texts.strPropValue);
    m_events->Relabel();
}

void CDlgPageEvent::FillEventList()
{
    // Blocking the list's signals keeps the rebuild from firing itemSelectionChanged while the
    // rows are refilled.
    const QSignalBlocker blocker(m_list);
    m_list->setRowCount(0);
    for (const PageEvents::Row& row : m_events->Rows())
        AppendRow(row);
}

void CDlgPageEvent::AppendRow(const PageEvents::Row& row)
{
    const int at = m_list->rowCount();
    m_list->insertRow(at);
    auto* id = new QTableWidgetItem(QString::number(row.id));
    id->setData(kEventIdRole, row.id);
    m_list->setItem(at, kIdColumn, id);
    m_list->setItem(at, kNameColumn, new QTableWidgetItem(row.name));
}

int CDlgPageEvent::EventIdOfRow(int row) const
{
    // A negative row, which SelectedRow returns when nothing is selected, gives -1 without
    // touching the list.
    const QTableWidgetItem* id = row >= 0 ? m_list->item(row, kIdColumn) : nullptr;
    return id ? id->data(kEventIdRole).toInt() : -1;
}

void CDlgPageEvent::OnSelectionChanged()
{
    // The grid edit is finished before the grid switches to the newly selected event.
    m_gridView->finishEditing(true);
    m_events->Select(EventIdOfRow(SelectedRow(*m_list)));
}

void CDlgPageEvent::OnDoubleClicked()
{
    // A double click with no row selected clears the grid's properties.
    if (SelectedRow(*m_list) < 0) {
        m_events->ClearProperties();
        return;
    }
    // The callback is set on each double click. CExListCtrl runs this handler before it begins its
    // edit, so the callback is in place when that edit commits.
    m_list->SetCommitCallback([this](int row, int, const QString& text) {
        // The row is mapped to its id when the edit commits, not when the callback is set.
        m_events->CommitName(EventIdOfRow(row), text);
    });
}

void CDlgPageEvent::OnAdd()
{
    // Add may return no row, in which case the list stays unchanged.
    if (const std::optional<PageEvents::Row> row = m_events->Add())
        AppendRow(*row);
}

void CDlgPageEvent::OnDelete()
{
    const int row = SelectedRow(*m_list);
    if (row < 0)
        return;
    m_gridView->finishEditing(false);
    // If PageEvents refuses the delete, the row stays in the list.
    if (!m_events->Delete(EventIdOfRow(row)))
        return;
    // Signals are blocked so that the removal and the cleared selection do not run
    // OnSelectionChanged for a neighbouring row.
    const QSignalBlocker blocker(m_list);
    m_list->removeRow(row);
    m_list->clearSelection();
}

bool CDlgPageEvent::eventFilter(QObject* watched, QEvent* event)
{
    // While a name is being edited, Delete goes to the edit box and removes text, not the
    // function.
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && !m_list->IsEditing()) {
        OnDelete();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
