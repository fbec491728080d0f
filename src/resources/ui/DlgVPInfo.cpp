/*
 * Shows a page's VP entries in an editable upper list and, below, the project's VPs of the type
 * chosen in the combo box, with PageVpValues doing every read and write. Upper-list rows match
 * PageVpValues rows by index: filling appends them in order, Use VP appends its last row, Delete
 * removes the same index, and the value callback passes the row number on. Both lists open a
 * one-item context menu through m_presentMenu, which runs a real QMenu unless it is replaced.
 */
#include "resources/ui/DlgVPInfo.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "resources/ui/ExListCtrl.h"

namespace {

constexpr int kTypeColumn = 0;
constexpr int kVpColumn = 1;
constexpr int kValueColumn = 2;

// The default menu presenter returns the chosen action's text, or an empty string when the menu is
// dismissed.
QString RunMenu(QMenu& menu, const QPoint& globalPos)
{
    const QAction* chosen = menu.exec(globalPos);
    return chosen ? chosen->text() : QString();
}

// The dialog's own texts, English in both UI languages.
const QString kVariablesTitle = QStringLiteral("Variables (VP)");
// Each menu's single action text is also what RowMenuChosen compares the chosen text with.
const QString kDeleteText = QStringLiteral("Delete");
const QString kUseVpText = QStringLiteral("Use VP");

} // namespace

CDlgVPInfo::CDlgVPInfo(CWorkArea& page, CProjectManager& project, QWidget* parent)
    : QDialog(parent)
    , m_values(std::make_unique<PageVpValues>(page, project))
    , m_pageList(new CExListCtrl(this))
    , m_type(new QComboBox(this))
    , m_vpList(new QTableWidget(this))
    , m_close(new QPushButton(QStringLiteral("Close"), this))
    , m_presentMenu(RunMenu)
{
    setObjectName(QStringLiteral("DlgVPInfo"));
    setWindowTitle(QStringLiteral("Page Context"));

    m_pageList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pageList->setColumnCount(3);
    m_pageList->setHorizontalHeaderLabels({QStringLiteral("Type"), kVariablesTitle, QStringLiteral("Value")});
    m_pageList->setColumnWidth(kTypeColumn, 70);
    m_pageList->setColumnWidth(kVpColumn, 140);
    m_pageList->setColumnWidth(kValueColumn, 170);
    m_pageList->horizontalHeader()->setStretchLastSection(true);
    // In-place editing is allowed only in the value column, on any row.
    m_pageList->EnableEditing(-1, kValueColumn);

    // The lower list gets the same report setup as CExListCtrl, but without in-place editing.
    SetUpReportList(*m_vpList);
    m_vpList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_vpList->setColumnCount(1);
    m_vpList->setHorizontalHeaderLabels({kVariablesTitle});
    m_vpList->setColumnWidth(0, 500);
    m_vpList->horizontalHeader()->setStretchLastSection(true);

    m_type->addItems(PageVpValues::TypeNames());
    // The combo's index is the type passed to AvailableVps and UseVp; the dialog opens on the
    // 32-bit number type.
    m_type->setCurrentIndex(PageVpValues::kNumber32);
    // Close is not an auto-default button, so Enter in either list presses nothing.
    m_close->setAutoDefault(false);

    auto* available = new QGroupBox(QStringLiteral("Available Variables (VP)"), this);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("Type:"), available));
    typeRow->addWidget(m_type, 1);
    auto* availableLayout = new QVBoxLayout(available);
    availableLayout->addLayout(typeRow);
    availableLayout->addWidget(m_vpList);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pageList, 1);
    layout->addWidget(available, 1);
    layout->addLayout(closeRow);
    resize(420, 480);

    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_type, &QComboBox::currentIndexChanged, this, &CDlgVPInfo::OnTypeChanged);
    connect(m_pageList, &QTableWidget::cellDoubleClicked, this, &CDlgVPInfo::OnPageListDoubleClicked);
    connect(m_vpList, &QTableWidget::cellDoubleClicked, this, &CDlgVPInfo::UseSelectedVp);
    connect(m_pageList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (RowMenuChosen(*m_pageList, at, kDeleteText))
            DeleteSelectedEntry();
    });
    connect(m_vpList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (RowMenuChosen(*m_vpList, at, kUseVpText))
            UseSelectedVp();
    });

    FillPageList();
    // setCurrentIndex ran before the connect, so the lower list is filled here for the initial
    // type.
    OnTypeChanged();
}

CDlgVPInfo::~CDlgVPInfo()
{
    // The list's edit box may lose its focus while the list goes; that reaches nothing.
    m_pageList->SetCommitCallback({});
}

void CDlgVPInfo::FillPageList()
{
    m_pageList->setRowCount(0);
    for (const PageVpValues::Row& row : m_values->Rows())
        AppendPageRow(row);
}

void CDlgVPInfo::AppendPageRow(const PageVpValues::Row& row)
{
    const int at = m_pageList->rowCount();
    m_pageList->insertRow(at);
    m_pageList->setItem(at, kTypeColumn, new QTableWidgetItem(row.type));
    m_pageList->setItem(at, kVpColumn, new QTableWidgetItem(row.vp));
    m_pageList->setItem(at, kValueColumn, new QTableWidgetItem(row.value));
}

void CDlgVPInfo::OnTypeChanged()
{
    m_vpList->setRowCount(0);
    for (const QString& vp : m_values->AvailableVps(m_type->currentIndex())) {
        const int at = m_vpList->rowCount();
        m_vpList->insertRow(at);
        m_vpList->setItem(at, 0, new QTableWidgetItem(vp));
    }
}

void CDlgVPInfo::UseSelectedVp()
{
    const int row = SelectedRow(*m_vpList);
    if (row < 0)
        return;
    const QString vp = m_vpList->item(row, 0)->text();
    // Only a successful UseVp appends, and the new row is taken from the end of Rows().
    if (m_values->UseVp(m_type->currentIndex(), vp))
        AppendPageRow(m_values->Rows().back());
}

void CDlgVPInfo::DeleteSelectedEntry()
{
    const int row = SelectedRow(*m_pageList);
    // The list row is removed only when DeleteRow succeeds, which keeps the list and the rows
    // aligned by index.
    if (row >= 0 && m_values->DeleteRow(row))
        m_pageList->removeRow(row);
}

void CDlgVPInfo::OnPageListDoubleClicked()
{
    if (SelectedRow(*m_pageList) < 0)
        return;
    // The callback is set at each double click on a row; the list runs this handler before it
    // begins its edit, and the commit passes the edited row's index to CommitValue.
    m_pageList->SetCommitCallback([this](int row, int, const QString& text) { m_values->CommitValue(row, text); });
}

bool CDlgVPInfo::RowMenuChosen(QTableWidget& list, const QPoint& at, const QString& item)
{
    if (SelectedRow(list) < 0)
        return false;
    QMenu menu(this);
    menu.addAction(item);
    // at is in viewport coordinates and is mapped to the screen for the menu; the result is true
    // only when the chosen text equals the item.
    return m_presentMenu(menu, list.viewport()->mapToGlobal(at)) == item;
}
