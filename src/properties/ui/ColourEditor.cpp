/*
 * Implements a colour row's editor: a swatch with the colour's text, and a "..." button that opens
 * a popup. The popup offers an optional automatic button, a grid of palette colours and an
 * optional "other..." button. A choice in the popup closes it and is stored by choose, which emits
 * chosen. "other..." runs the replaceable ColourChooser, or the Qt colour dialog when none is set,
 * and emits cancelled when nothing is picked. Colours are words with red in the low byte, green in
 * the next and blue in the third, and PropItem::kAutoColour stands for the automatic colour.
 */
#include "properties/ui/ColourEditor.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/ElementKind.h"
#include "properties/PropItem.h"

namespace {

// One chooser for the whole process; it stays empty until SetColourChooser sets it.
ColourChooser& Chooser()
{
    static ColourChooser chooser;
    return chooser;
}

std::optional<std::uint32_t> QtColourDialog(std::uint32_t initial, QWidget* parent)
{
    const QColor chosen = QColorDialog::getColor(ToQColor(initial, 0), parent);
    // A cancelled Qt dialog returns an invalid QColor, which is reported as no colour.
    if (!chosen.isValid())
        return std::nullopt;
    return Rgb(chosen.red(), chosen.green(), chosen.blue());
}

// The 20 fixed colours of the default system palette.
constexpr std::uint32_t kPalette[kPaletteColourCount] = {
    Rgb(0, 0, 0),       Rgb(128, 0, 0),     Rgb(0, 128, 0),     Rgb(128, 128, 0),   Rgb(0, 0, 128),
    Rgb(128, 0, 128),   Rgb(0, 128, 128),   Rgb(192, 192, 192), Rgb(192, 220, 192), Rgb(166, 202, 240),
    Rgb(255, 251, 240), Rgb(160, 160, 164), Rgb(128, 128, 128), Rgb(255, 0, 0),     Rgb(0, 255, 0),
    Rgb(255, 255, 0),   Rgb(0, 0, 255),     Rgb(255, 0, 255),   Rgb(0, 255, 255),   Rgb(255, 255, 255),
};

QIcon SwatchIcon(const QColor& colour)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

} // namespace

void SetColourChooser(ColourChooser chooser)
{
    Chooser() = std::move(chooser);
}

const std::uint32_t* PaletteColours()
{
    return kPalette;
}

QColor ToQColor(std::uint32_t colour, std::uint32_t autoColour)
{
    // The automatic value is replaced by autoColour first. Red comes from bits 0-7, green from
    // 8-15 and blue from 16-23, so 0x0080FF gives red 255, green 128 and blue 0.
    const std::uint32_t c = colour == PropItem::kAutoColour ? autoColour : colour;
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// ---- popup ----

ColourPopup::ColourPopup(std::uint32_t current, const QString& autoLabel, const QString& otherLabel,
                         std::uint32_t autoColour, QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
    // The popup is deleted when it closes, so each open builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    if (!autoLabel.isEmpty()) {
        auto* automatic = new QPushButton(SwatchIcon(ToQColor(autoColour, autoColour)), autoLabel, this);
        automatic->setObjectName(QStringLiteral("automatic"));
        automatic->setCheckable(true);
        // Shown checked only when the current value is the automatic one.
        automatic->setChecked(current == PropItem::kAutoColour);
        connect(automatic, &QPushButton::clicked, this, [this] { Q_EMIT colourChosen(PropItem::kAutoColour); });
        layout->addWidget(automatic);
    }
    auto* cells = new QGridLayout;
    cells->setSpacing(1);
    for (int i = 0; i < kPaletteColourCount; ++i) {
        auto* cell = new QToolButton(this);
        cell->setObjectName(QStringLiteral("colour%1").arg(i));
        cell->setIcon(SwatchIcon(ToQColor(kPalette[i], 0)));
        cell->setAutoRaise(true);
        cell->setCheckable(true);
        // A cell is checked when its colour equals the current value exactly; a colour that is not
        // in the palette checks no cell.
        cell->setChecked(kPalette[i] == current);
        const std::uint32_t colour = kPalette[i];
        connect(cell, &QToolButton::clicked, this, [this, colour] { Q_EMIT colourChosen(colour); });
        // Cells fill row by row, kPaletteColumns to a row.
        cells->addWidget(cell, i / kPaletteColumns, i % kPaletteColumns);
    }
    layout->addLayout(cells);
    if (!otherLabel.isEmpty()) {
        auto* other = new QPushButton(otherLabel, this);
        other->setObjectName(QStringLiteral("other"));
        connect(other, &QPushButton::clicked, this, &ColourPopup::otherRequested);
        layout->addWidget(other);
    }
}

// ---- editor ----

ColourEditor::ColourEditor(std::uint32_t autoColour, const QString& autoLabel, const QString& otherLabel, QWidget* parent)
    : QWidget(parent), m_autoColour(autoColour), m_autoLabel(autoLabel), m_otherLabel(otherLabel)
{
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    m_button = new QPushButton(QStringLiteral("..."), this);
    m_button->setObjectName(QStringLiteral("colourButton"));
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setFixedWidth(24);
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &ColourEditor::openPopup);
}

void ColourEditor::setColour(std::uint32_t colour)
{
    m_colour = colour;
    update();
}

void ColourEditor::openPopup()
{
    // A new popup is made only while m_popup is null.
    if (m_popup)
        return;
    m_popup = new ColourPopup(m_colour, m_autoLabel, m_otherLabel, m_autoColour, this);
    connect(m_popup, &ColourPopup::colourChosen, this, [this](std::uint32_t c) {
        // The popup is closed before the colour is applied, so choose and the chosen signal run
        // after it has gone.
        m_popup->close();
        choose(c);
    });
    connect(m_popup, &ColourPopup::otherRequested, this, [this] {
        m_popup->close();
        chooseOther();
    });
    m_popup->adjustSize();
    // Placed just below the editor, at its left edge.
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
}

void ColourEditor::choose(std::uint32_t colour)
{
    setColour(colour);
    Q_EMIT chosen();
}

void ColourEditor::chooseOther()
{
    // The automatic value is resolved to the automatic colour, so the chooser starts from a real
    // colour.
    const std::uint32_t initial = m_colour == PropItem::kAutoColour ? m_autoColour : m_colour;
    const std::optional<std::uint32_t> picked = Chooser() ? Chooser()(initial, this) : QtColourDialog(initial, this);
    if (picked)
        choose(*picked);
    else
        Q_EMIT cancelled();
}

void ColourEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The swatch is a square of height - 4 pixels inset by 2, so 16 pixels in a 20-pixel row; the
    // text starts 5 pixels right of the swatch and ends at the button's left edge.
    const int side = height() - 4;
    const QRect swatch(2, 2, side, side);
    painter.fillRect(swatch, ToQColor(m_colour, m_autoColour));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    const QRect textRect(swatch.right() + 5, 0, m_button->x() - swatch.right() - 5, height());
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, ColourValueText(m_colour));
}
