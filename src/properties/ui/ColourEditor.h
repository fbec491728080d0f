#pragma once
// The in-place editor of a colour row: the swatch and text of the value and a button that
// opens the palette below it (20 colours in 5 columns, the automatic colour, other colours
// through the colour dialog).
#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QPushButton;

// The colour dialog behind "other...": the chosen colour (0x00BBGGRR), none when cancelled.
using ColourChooser = std::function<std::optional<std::uint32_t>(std::uint32_t initial, QWidget* parent)>;
// Replaces the dialog (the localised colour dialog, tests); an empty one restores Qt's own.
void SetColourChooser(ColourChooser chooser);

// The 20 colours of the palette, 0x00BBGGRR.
const std::uint32_t* PaletteColours();
constexpr int kPaletteColourCount = 20;
constexpr int kPaletteColumns = 5;

// A colour word as Qt draws it; the automatic colour draws `autoColour`.
QColor ToQColor(std::uint32_t colour, std::uint32_t autoColour);

class ColourPopup : public QFrame {
    Q_OBJECT
public:
    ColourPopup(std::uint32_t current, const QString& autoLabel, const QString& otherLabel,
                std::uint32_t autoColour, QWidget* parent);

Q_SIGNALS:
    void colourChosen(std::uint32_t colour);
    void otherRequested();
};

class ColourEditor : public QWidget {
    Q_OBJECT
public:
    ColourEditor(std::uint32_t autoColour, const QString& autoLabel, const QString& otherLabel, QWidget* parent);

    std::uint32_t colour() const { return m_colour; }
    void setColour(std::uint32_t colour);
    QPushButton* button() const { return m_button; }
    // The palette while it is open.
    ColourPopup* popup() const { return m_popup; }
    void openPopup();

Q_SIGNALS:
    // The user chose a colour (the same one included).
    void chosen();
    // The popup or the dialog was left without a choice.
    void cancelled();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose(std::uint32_t colour);
    void chooseOther();

    std::uint32_t m_colour = 0;
    std::uint32_t m_autoColour;
    QString m_autoLabel;
    QString m_otherLabel;
    QPushButton* m_button;
    // Cleared by Qt when the popup goes (closed, or deleted with this editor).
    QPointer<ColourPopup> m_popup;
};
