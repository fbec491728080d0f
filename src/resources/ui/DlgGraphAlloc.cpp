/*
 * Lays out the Alloc Graph VP dialog with one width edit and an Ok button. Ok closes the dialog
 * only when GraphWidthProblem finds nothing wrong with the width for the page width.
 */
#include "resources/ui/DlgGraphAlloc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Multilingual.h"
#include "resources/BlockVpCommands.h"
#include "resources/ui/DialogParts.h"

namespace {
// Nine digits allow at most 999,999,999, which still fits the int that Width returns.
constexpr int kWidthDigits = 9;
} // namespace

CDlgGraphAlloc::CDlgGraphAlloc(int presetWidth, int pageWidth, QWidget* parent)
    : QDialog(parent)
    , m_pageWidth(pageWidth)
    , m_width(DialogParts::NumberEdit(presetWidth, kWidthDigits, this))
    , m_ok(new QPushButton(ui().strDlgOk, this))
    , m_showMessage(DialogParts::MessageBoxOf(this))
{
    const UiTexts& t = ui();
    setObjectName(QStringLiteral("DlgGraphAlloc"));
    setWindowTitle(t.strDlgAllocGraphVP);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(t.strDlgWidth, this));
    row->addWidget(m_width, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addLayout(DialogParts::ButtonRow({m_ok}));

    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &CDlgGraphAlloc::Ok);
}

int CDlgGraphAlloc::Width() const
{
    return int(DialogParts::NumberOf(m_width));
}

void CDlgGraphAlloc::Ok()
{
    // A width with a problem shows its message and leaves the dialog open; Width is meant to be
    // read only after accept.
    if (const std::optional<QString> problem = GraphWidthProblem(DialogParts::NumberOf(m_width), m_pageWidth))
        m_showMessage(*problem);
    else
        accept();
}
