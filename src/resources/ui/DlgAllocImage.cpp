/*
 * Lays out the Alloc Bitmap VP dialog with width and height edits, Ok and Cancel. Ok checks the
 * typed size against the page size with BitmapSizeProblems before it accepts.
 */
#include "resources/ui/DlgAllocImage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Multilingual.h"
#include "resources/ui/DialogParts.h"

namespace {
// Sizes far beyond any screen still fit the edit's number.
constexpr int kSizeDigits = 9;
} // namespace

CDlgAllocImage::CDlgAllocImage(BitmapSize preset, int pageWidth, int pageHeight, QWidget* parent)
    : QDialog(parent)
    , m_pageWidth(pageWidth)
    , m_pageHeight(pageHeight)
    , m_width(DialogParts::NumberEdit(preset.width, kSizeDigits, this))
    , m_height(DialogParts::NumberEdit(preset.height, kSizeDigits, this))
    , m_ok(new QPushButton(ui().strDlgOk, this))
    , m_cancel(new QPushButton(ui().strDlgCancel, this))
    , m_showMessage(DialogParts::MessageBoxOf(this))
{
    const UiTexts& t = ui();
    setObjectName(QStringLiteral("DlgAllocImage"));
    setWindowTitle(t.strDlgAllocBitmapVP);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(t.strDlgWidth, this), 0, 0);
    grid->addWidget(m_width, 0, 1);
    grid->addWidget(new QLabel(t.strDlgHeight, this), 1, 0);
    grid->addWidget(m_height, 1, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(DialogParts::ButtonRow({m_ok, m_cancel}));

    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &CDlgAllocImage::Ok);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

BitmapSize CDlgAllocImage::Size() const
{
    // The 64-bit values are narrowed to int; the nine-digit limit keeps them below 1,000,000,000,
    // which an int holds.
    return {int(DialogParts::NumberOf(m_width)), int(DialogParts::NumberOf(m_height))};
}

void CDlgAllocImage::Ok()
{
    // The unnarrowed values go to the check, and each problem it returns is shown in its own
    // message, in the order returned.
    const QStringList problems = BitmapSizeProblems(DialogParts::NumberOf(m_width), DialogParts::NumberOf(m_height),
                                                    m_pageWidth, m_pageHeight);
    for (const QString& problem : problems)
        m_showMessage(problem);
    // Any problem keeps the dialog open so the size can be corrected.
    if (problems.isEmpty())
        accept();
}
