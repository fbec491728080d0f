#pragma once
// The colour dialog behind a colour row's "other..." button: a Standard page (a honeycomb of
// colours and a grey scale), a Custom page (colour plane, luminance bar and six number edits),
// the new colour over the current one, an eyedropper that picks a colour from the screen, and
// Ctrl+C to copy the new colour as text. Its texts come from its own two template tables,
// English and Chinese, chosen by the UI language each time a dialog is made. Controls are named
// by their ids.
#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>

class CellPicker;
class ColourPlane;
class ColourSwatch;
class LuminanceBar;
class QLineEdit;
class QPushButton;
class QTabWidget;
struct Hsl;

// The dialog's texts in one language.
struct ColourDialogTexts {
    QString caption, ok, cancel, select, newLabel, swatch, current;
    QString standard, standardColours;
    QString custom, customColours, hue, saturation, luminance, red, green, blue;
};
// 0 English, anything else Chinese.
const ColourDialogTexts& ColourDialogTextsOf(int language);

class ColourDialog;

class StandardColoursPage : public QWidget {
    Q_OBJECT
public:
    explicit StandardColoursPage(ColourDialog& dialog, const ColourDialogTexts& texts);
    CellPicker* hexagon() const { return m_hexagon; }
    CellPicker* greyScale() const { return m_greyScale; }
    // Outlines the colour in both pickers.
    void select(std::uint32_t colour);

private:
    ColourDialog& m_dialog;
    CellPicker* m_hexagon;
    CellPicker* m_greyScale;
};

class CustomColoursPage : public QWidget {
    Q_OBJECT
public:
    // The edits in the order hue, saturation, luminance, red, green, blue.
    enum Edit { kHue, kSaturation, kLuminance, kRed, kGreen, kBlue, kEditCount };

    explicit CustomColoursPage(ColourDialog& dialog, const ColourDialogTexts& texts);
    // The edits, the plane and the bar show the colour.
    void load(std::uint32_t colour);
    QLineEdit* edit(Edit which) const { return m_edits[which]; }
    ColourPlane* plane() const { return m_plane; }
    LuminanceBar* bar() const { return m_bar; }

private:
    void rgbEdited();
    void hslEdited();
    void hslPicked(const Hsl& hsl);
    // The edit's value, kept to 0..255 and shown so; none when it is empty.
    std::optional<int> clampedValue(Edit which);
    void showValue(Edit which, int value);
    void showHsl(const Hsl& hsl);

    ColourDialog& m_dialog;
    QLineEdit* m_edits[kEditCount] = {};
    ColourPlane* m_plane;
    LuminanceBar* m_bar;
    bool m_updating = false;
};

class ColourDialog : public QDialog {
    Q_OBJECT
public:
    // The colour of the screen pixel at a point in global coordinates; none when the screen
    // cannot be read.
    using PixelReader = std::function<std::optional<std::uint32_t>(const QPoint& global)>;
    // Replaces the screen reader (tests); an empty one restores it.
    static void SetPixelReader(PixelReader reader);

    // Runs the dialog over the parent: the chosen colour after Ok, none otherwise.
    static std::optional<std::uint32_t> Choose(std::uint32_t initial, QWidget* parent);

    explicit ColourDialog(std::uint32_t initial, QWidget* parent = nullptr);
    ~ColourDialog() override;

    std::uint32_t newColour() const { return m_new; }
    std::uint32_t currentColour() const { return m_current; }
    // The swatch shows the colour as the new one.
    void setNewColour(std::uint32_t colour);
    // A page picked the colour: the other page follows.
    void pickedOnStandardPage(std::uint32_t colour);
    void pickedOnCustomPage(std::uint32_t colour);

    QTabWidget* pages() const { return m_pages; }
    StandardColoursPage* standardPage() const { return m_standard; }
    CustomColoursPage* customPage() const { return m_custom; }
    QPushButton* selectButton() const { return m_select; }
    ColourSwatch* swatch() const { return m_swatch; }

    // ---- eyedropper ----
    bool isPicking() const { return m_picking; }
    void startPicking();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void endPicking();
    void copyColour() const;
    // Ctrl+C and Ctrl+Insert.
    static bool IsCopyKey(const QKeyEvent& key);

    std::uint32_t m_current;
    std::uint32_t m_new;
    std::uint32_t m_beforePicking = 0;
    bool m_picking = false;
    QTabWidget* m_pages;
    StandardColoursPage* m_standard;
    CustomColoursPage* m_custom;
    QPushButton* m_select;
    ColourSwatch* m_swatch;
};
