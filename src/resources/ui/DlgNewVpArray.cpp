/*
 * Keeps the New VP Array dialog's edits in step with the array rules. Each edit or spin of the
 * first number or size goes through CountsForFirstNumber or CountsForSize, and ShowCounts writes
 * back only the values those rules changed. Whenever the size moves, it proposes a new first
 * address from the used values. The first-address edit is rewritten into its normalized form while
 * typing. Ok recomputes the counts and lets ReadArrayStart check the start against the used
 * values; it accepts only with a start, and otherwise shows the message and keeps the dialog open.
 */
#include "resources/ui/DlgNewVpArray.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "common/Multilingual.h"
#include "resources/ui/DialogParts.h"

namespace {

// The highest value the first number's spin reaches; with the two-digit edit, stepping stays
// within 0..99.
constexpr int kLastFirstNumber = 99;

QToolButton* ArrowButton(Qt::ArrowType arrow, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // Auto-repeat lets a held arrow keep stepping the value.
    button->setAutoRepeat(true);
    button->setFixedSize(18, 11);
    // The arrows take no focus, so the keyboard focus stays where it was while they are clicked.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// An edit with its spin buttons stacked at its right.
QWidget* SpinRow(QLineEdit* edit, QToolButton* up, QToolButton* down, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(edit, 1);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(up);
    arrows->addWidget(down);
    layout->addLayout(arrows);
    return row;
}

QString TwoDigits(int value)
{
    // Pads to two digits, e.g. 7 becomes "07", matching the initial "00".
    return QString::asprintf("%02d", value);
}

} // namespace

CDlgNewVpArray::CDlgNewVpArray(int arrayKind, int displayMode, std::vector<qint64> used, QWidget* parent)
    : QDialog(parent)
    , m_kind(arrayKind)
    , m_displayMode(displayMode)
    , m_used(std::move(used))
    , m_name(new QLineEdit(QStringLiteral("ARRAY"), this))
    , m_firstNumber(new QLineEdit(QStringLiteral("00"), this))
    , m_firstNumberUp(ArrowButton(Qt::UpArrow, this))
    , m_firstNumberDown(ArrowButton(Qt::DownArrow, this))
    , m_size(new QLineEdit(QString::number(VpArray::kDefaultSize), this))
    , m_sizeUp(ArrowButton(Qt::UpArrow, this))
    , m_sizeDown(ArrowButton(Qt::DownArrow, this))
    , m_firstLabel(new QLabel(this))
    , m_first(new QLineEdit(this))
    , m_ok(new QPushButton(ui().strDlgOk, this))
    , m_cancel(new QPushButton(ui().strDlgCancel, this))
{
    const UiTexts& t = ui();
    const bool pages = arrayKind == VpArray::kPages;
    setObjectName(QStringLiteral("DlgNewVpArray"));
    setWindowTitle(pages ? t.strDlgNewPageArray : t.strDlgNewVPArray);
    m_firstLabel->setText(pages ? t.strDlgFirstPage : t.strDlgFirstAddr);
    m_showMessage = DialogParts::MessageBoxOf(this);

    m_firstNumber->setMaxLength(2);
    DialogParts::AcceptOnly(m_firstNumber, DialogParts::kDigitsAndDot);
    // The start's length depends on the kind and the display mode.
    m_first->setMaxLength(ArrayStartLength(arrayKind, displayMode));
    DialogParts::AcceptOnly(m_first, DialogParts::kHexDigitsAndDot);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(t.strDlgArrayName, this), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(new QLabel(t.strDlgArrayFirstNo, this), 1, 0);
    grid->addWidget(SpinRow(m_firstNumber, m_firstNumberUp, m_firstNumberDown, this), 1, 1);
    grid->addWidget(new QLabel(t.strDlgArraySize, this), 2, 0);
    grid->addWidget(SpinRow(m_size, m_sizeUp, m_sizeDown, this), 2, 1);
    grid->addWidget(m_firstLabel, 3, 0);
    grid->addWidget(m_first, 3, 1);
    auto* note = new QGroupBox(t.strDlgNote, this);
    auto* noteLayout = new QVBoxLayout(note);
    noteLayout->addWidget(new QLabel(t.strDlgArray100max, note));
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(note);
    column->addLayout(DialogParts::ButtonRow({m_ok, m_cancel}));

    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &CDlgNewVpArray::Ok);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_firstNumber, &QLineEdit::textEdited, this, &CDlgNewVpArray::FirstNumberEdited);
    connect(m_size, &QLineEdit::textEdited, this, &CDlgNewVpArray::SizeEdited);
    connect(m_first, &QLineEdit::textEdited, this, &CDlgNewVpArray::FirstAddressEdited);
    connect(m_firstNumberUp, &QToolButton::clicked, this, [this] { StepFirstNumber(1); });
    connect(m_firstNumberDown, &QToolButton::clicked, this, [this] { StepFirstNumber(-1); });
    connect(m_sizeUp, &QToolButton::clicked, this, [this] { StepSize(1); });
    connect(m_sizeDown, &QToolButton::clicked, this, [this] { StepSize(-1); });

    // Proposes once for the default size, so the dialog opens with a suggested first address.
    ProposeFirstAddress();
}

int CDlgNewVpArray::FirstNumber() const
{
    return LeadingDecimal(m_firstNumber->text());
}

int CDlgNewVpArray::Size() const
{
    return LeadingDecimal(m_size->text());
}

// Rewrites the edits of the counts that the rules changed; every new size proposes the first
// address again.
void CDlgNewVpArray::ShowCounts(const ArrayCounts& counts)
{
    // newSize is taken before any setText, because Size() reads the size edit and would equal the
    // counts once it has been rewritten.
    const bool newSize = counts.size != Size();
    if (counts.firstNumber != FirstNumber())
        m_firstNumber->setText(TwoDigits(counts.firstNumber));
    if (newSize)
        m_size->setText(QString::number(counts.size));
    // Only a size change moves the proposal; a changed first number alone leaves the address as it
    // is.
    if (newSize)
        ProposeFirstAddress();
}

void CDlgNewVpArray::FirstNumberEdited()
{
    ShowCounts(CountsForFirstNumber(FirstNumber(), Size()));
}

void CDlgNewVpArray::SizeEdited()
{
    // An edit the user has just cleared waits for the next digit.
    if (m_size->text().isEmpty())
        return;
    // This proposes exactly once. If the rules keep the typed size, ShowCounts sees no new size
    // and proposes nothing, so the check below does it. If the rules change the size, ShowCounts
    // has already proposed, and Size() no longer equals typed.
    const int typed = Size();
    ShowCounts(CountsForSize(FirstNumber(), typed));
    if (Size() == typed)
        ProposeFirstAddress();
}

void CDlgNewVpArray::StepFirstNumber(int step)
{
    // For example, up at 99 stays 99 and down at 00 stays 00; the rules may still change the value
    // afterwards.
    const int value = std::clamp(FirstNumber() + step, 0, kLastFirstNumber);
    m_firstNumber->setText(TwoDigits(value));
    ShowCounts(CountsForFirstNumber(value, Size()));
}

void CDlgNewVpArray::StepSize(int step)
{
    // The size step is not clamped here; CountsForSize decides the resulting size.
    ShowCounts(CountsForSize(FirstNumber(), Size() + step));
}

void CDlgNewVpArray::FirstAddressEdited()
{
    const QString normalized = NormalizeArrayStartText(m_kind, m_displayMode, m_first->text());
    // Rewrites only when normalizing changed the text, so an ordinary keystroke keeps the edit's
    // cursor where it was.
    if (normalized != m_first->text())
        m_first->setText(normalized);
}

void CDlgNewVpArray::ProposeFirstAddress()
{
    // A size edit reading zero still proposes for a one-element array, since the max makes the
    // size at least 1.
    const qint64 first = ProposeArrayStart(m_kind, m_used, std::max(Size(), 1));
    m_first->setText(ArrayStartText(m_kind, m_displayMode, first));
}

void CDlgNewVpArray::Ok()
{
    // The counts are recomputed from the edits, so Ok never uses a size the rules have not seen,
    // such as a size edit left empty, which SizeEdited skips.
    const ArrayCounts counts = CountsForSize(FirstNumber(), Size());
    const ArrayStart start = ReadArrayStart(m_kind, m_displayMode, m_first->text(), counts.size, m_used);
    if (!start.first) {
        m_showMessage(start.message);
        return;
    }
    // The choice takes the name as typed, the counts as the rules gave them, and the start that
    // ReadArrayStart returned.
    m_choice = ArrayChoice{m_name->text(), counts.firstNumber, counts.size, *start.first};
    accept();
}
