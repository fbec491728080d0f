/*
 * Builds the colour dialog and its two pages and keeps them in step. Each picker or edit reports a
 * colour to the dialog through pickedOnStandardPage or pickedOnCustomPage. The dialog stores it as
 * the new colour, updates the swatch and makes the other page show it. The Custom page's
 * m_updating flag stops edits it writes itself from running its own handlers again. The eyedropper
 * grabs mouse and keyboard, tracks the pixel under the cursor into the new colour, and ends on a
 * click or key, with Escape restoring the colour from before picking.
 */
#include "properties/ui/ColourDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Multilingual.h"
#include "properties/ColourMath.h"
#include "properties/ui/ColourPickers.h"

namespace {

// The two template tables.
const ColourDialogTexts kEnglish{
    QStringLiteral("Colors"), QStringLiteral("Ok"), QStringLiteral("Cancel"), QStringLiteral("Select(&E)..."),
    QStringLiteral("New"), QStringLiteral("Colors"), QStringLiteral("Current"),
    QStringLiteral("Standard"), QStringLiteral("Colors:"),
    QStringLiteral("Custom"), QStringLiteral("Colors:"), QStringLiteral("Hue(&H):"), QStringLiteral("Sat(&S):"),
    QStringLiteral("Lum(&L):"), QStringLiteral("Red(&R):"), QStringLiteral("Green(&G):"), QStringLiteral("Blue(&B):"),
};
// Used for every language value other than kLanguageEnglish.
const ColourDialogTexts kChinese{
    QStringLiteral("颜色"), QStringLiteral("确定"), QStringLiteral("取消"), QStringLiteral("选择(&E)..."),
    QStringLiteral("新建"), QStringLiteral("颜色"), QStringLiteral("当前"),
    QStringLiteral("标准"), QStringLiteral("颜色:"),
    QStringLiteral("自定义"), QStringLiteral("颜色:"), QStringLiteral("色调(&H):"), QStringLiteral("饱和度(&S):"),
    QStringLiteral("亮度(&L):"), QStringLiteral("红色(&R):"), QStringLiteral("绿色(&G):"), QStringLiteral("蓝色(&B):"),
};

// Controls are named by their ids.
template <typename Widget>
Widget* Named(Widget* widget, int id)
{
    // The id is stored as the object name, so a control can be looked up later by the text of its
    // number.
    widget->setObjectName(QString::number(id));
    return widget;
}

// Grabs a 1x1 area under the point from the screen that contains it, or from the primary screen;
// no screen or an empty grab gives no colour.
std::optional<std::uint32_t> ReadScreenPixel(const QPoint& global)
{
    QScreen* screen = QGuiApplication::screenAt(global);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    // The global point is made relative to the screen's top-left before grabbing; for example,
    // (2000, 100) on a screen at (1920, 0) grabs at (80, 100).
    const QPoint local = global - screen->geometry().topLeft();
    const QImage pixel = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    if (pixel.isNull())
        return std::nullopt;
    const QRgb rgb = pixel.pixel(0, 0);
    return ColourWord(Rgb8{qRed(rgb), qGreen(rgb), qBlue(rgb)});
}

// One reader shared by every dialog in the process. It stays empty until SetPixelReader gives it a
// function, and while it is empty, mouse moves read the real screen.
ColourDialog::PixelReader& Reader()
{
    static ColourDialog::PixelReader reader;
    return reader;
}

// Screen pixels cannot be read under Wayland.
bool ScreenReadable()
{
    // Decided by the platform plugin name; used both to disable the Select button and to refuse
    // startPicking.
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

// A number edit of 0..255: digits only; the arrow keys step its value.
class NumberEdit : public QLineEdit {
public:
    explicit NumberEdit(QWidget* parent) : QLineEdit(parent)
    {
        // The validator lets only digits in, so a sign or letters cannot be typed; the numeric
        // range is left to ClampEditValue in step and in clampedValue.
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
        setFixedWidth(48);
    }

    // Empty text reads as 0, so Up on an empty edit shows ClampEditValue(1).
    void step(int by) { setText(QString::number(ClampEditValue(text().toInt() + by))); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Up and Down are consumed here and are not passed on to QLineEdit.
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
            step(event->key() == Qt::Key_Up ? 1 : -1);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

// The up and down buttons beside a number edit.
QWidget* StepButtons(NumberEdit* edit, int id, QWidget* parent)
{
    auto* buttons = Named(new QWidget(parent), id);
    auto* layout = new QVBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const auto& [arrow, by] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(buttons);
        button->setArrowType(arrow);
        button->setFixedSize(16, 11);
        // Auto-repeat keeps stepping while a button is held, and NoFocus leaves the keyboard focus
        // in the edit.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        // by is captured as a copy, so each button keeps its own step of +1 or -1.
        QObject::connect(button, &QToolButton::clicked, edit, [edit, by = by] { edit->step(by); });
        layout->addWidget(button);
    }
    return buttons;
}

} // namespace

const ColourDialogTexts& ColourDialogTextsOf(int language)
{
    return language == kLanguageEnglish ? kEnglish : kChinese;
}

// ---- Standard page ----

StandardColoursPage::StandardColoursPage(ColourDialog& dialog, const ColourDialogTexts& texts)
    : m_dialog(dialog), m_hexagon(Named(new HexagonPicker(this), 1293)), m_greyScale(Named(new GreyScalePicker(this), 1294))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Named(new QLabel(texts.standardColours, this), 1310));
    m_hexagon->setMinimumSize(250, 214);
    m_greyScale->setMinimumSize(250, 40);
    layout->addWidget(m_hexagon, 4);
    layout->addWidget(m_greyScale, 1);
    // Both pickers report to the dialog, which updates the swatch and the Custom page; a double
    // click also accepts the dialog.
    for (CellPicker* picker : {m_hexagon, m_greyScale}) {
        connect(picker, &CellPicker::picked, this, [this](std::uint32_t colour) { m_dialog.pickedOnStandardPage(colour); });
        connect(picker, &CellPicker::doubleClicked, &m_dialog, &QDialog::accept);
    }
}

void StandardColoursPage::select(std::uint32_t colour)
{
    m_hexagon->setSelected(colour);
    m_greyScale->setSelected(colour);
}

// ---- Custom page ----

CustomColoursPage::CustomColoursPage(ColourDialog& dialog, const ColourDialogTexts& texts)
    : m_dialog(dialog), m_plane(Named(new ColourPlane(this), 1292)), m_bar(Named(new LuminanceBar(this), 1307))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Named(new QLabel(texts.customColours, this), 1311));
    auto* pickers = new QHBoxLayout;
    m_plane->setMinimumSize(210, 160);
    m_bar->setMinimumSize(LuminanceBar::kBarWidth + 10, 160);
    pickers->addWidget(m_plane, 1);
    pickers->addWidget(m_bar);
    layout->addLayout(pickers, 1);

    // Three rows: hue beside red, saturation beside green, luminance beside blue.
    const QString labels[kEditCount] = {texts.hue, texts.saturation, texts.luminance, texts.red, texts.green, texts.blue};
    const int labelIds[kEditCount] = {1312, 1313, 1314, 1315, 1316, 1317};
    auto* grid = new QGridLayout;
    for (int i = 0; i < kEditCount; ++i) {
        auto* edit = Named(new NumberEdit(this), 1295 + 2 * i);
        m_edits[i] = edit;
        auto* label = Named(new QLabel(labels[i], this), labelIds[i]);
        label->setBuddy(edit);
        // Hue, saturation and luminance (indices below kRed) go in columns 0-2, and red, green and
        // blue in columns 3-5; i % 3 pairs hue with red, saturation with green and luminance with
        // blue on one row. Edit i gets id 1295+2i and its buttons 1296+2i, so red (i = 3) gets
        // 1301 and 1302.
        const int column = i < kRed ? 0 : 3;
        const int row = i % 3;
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
        grid->addWidget(StepButtons(edit, 1296 + 2 * i, this), row, column + 2);
        // HSL edits and RGB edits have separate handlers, and each handler recomputes the other
        // set.
        connect(edit, &QLineEdit::textChanged, this, i < kRed ? &CustomColoursPage::hslEdited : &CustomColoursPage::rgbEdited);
    }
    grid->setColumnStretch(6, 1);
    layout->addLayout(grid);

    connect(m_plane, &ColourPlane::picked, this, &CustomColoursPage::hslPicked);
    connect(m_plane, &ColourPlane::doubleClicked, &m_dialog, &QDialog::accept);
    connect(m_bar, &LuminanceBar::picked, this, &CustomColoursPage::hslPicked);
}

void CustomColoursPage::showValue(Edit which, int value)
{
    const QString text = QString::number(value);
    // An edit whose text already equals the value is left untouched.
    if (m_edits[which]->text() != text)
        m_edits[which]->setText(text);
}

void CustomColoursPage::showHsl(const Hsl& hsl)
{
    showValue(kHue, HslPartToEdit(hsl.hue));
    showValue(kSaturation, HslPartToEdit(hsl.saturation));
    showValue(kLuminance, HslPartToEdit(hsl.luminance));
    m_plane->setHsl(hsl);
    m_bar->setHsl(hsl);
}

void CustomColoursPage::load(std::uint32_t colour)
{
    // m_updating stays set while the values are written, so the textChanged signals this raises
    // return early from rgbEdited and hslEdited.
    m_updating = true;
    const Rgb8 rgb = ColourParts(colour);
    showValue(kRed, rgb.red);
    showValue(kGreen, rgb.green);
    showValue(kBlue, rgb.blue);
    showHsl(RgbToHsl(rgb));
    m_updating = false;
}

std::optional<int> CustomColoursPage::clampedValue(Edit which)
{
    const QString text = m_edits[which]->text();
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    // Empty text gives no value and leaves the edit empty, so the colour does not change while a
    // field is cleared. Text too long for a qlonglong fails to parse and is shown as 255; "300" is
    // cut to 255 by std::min, and the edit is rewritten to 255.
    if (text.isEmpty())
        return std::nullopt;
    // Any number of digits: too many for a number is as much as 255.
    const int clamped = ok ? ClampEditValue(int(std::min<qlonglong>(value, 255))) : 255;
    showValue(which, clamped);
    return clamped;
}

void CustomColoursPage::rgbEdited()
{
    if (m_updating)
        return;
    m_updating = true;
    // All three edits are read, and rewritten if needed, before the check, so an out-of-range
    // value in one edit is corrected even while another is empty.
    const auto red = clampedValue(kRed);
    const auto green = clampedValue(kGreen);
    const auto blue = clampedValue(kBlue);
    if (red && green && blue) {
        const Rgb8 rgb{*red, *green, *blue};
        m_dialog.pickedOnCustomPage(ColourWord(rgb));
        // The RGB values come straight from the edits and only the HSL side is recomputed, so what
        // was typed is not changed by a round trip through HSL.
        showHsl(RgbToHsl(rgb));
    }
    m_updating = false;
}

void CustomColoursPage::hslEdited()
{
    if (m_updating)
        return;
    m_updating = true;
    const auto hue = clampedValue(kHue);
    const auto saturation = clampedValue(kSaturation);
    const auto luminance = clampedValue(kLuminance);
    if (hue && saturation && luminance) {
        // Each edit value goes through EditToHslPart before HslToRgb; the RGB edits, the plane and
        // the bar follow, while the HSL edits keep the text as typed.
        const Hsl hsl{EditToHslPart(*hue), EditToHslPart(*saturation), EditToHslPart(*luminance)};
        const Rgb8 rgb = HslToRgb(hsl);
        showValue(kRed, rgb.red);
        showValue(kGreen, rgb.green);
        showValue(kBlue, rgb.blue);
        m_plane->setHsl(hsl);
        m_bar->setHsl(hsl);
        m_dialog.pickedOnCustomPage(ColourWord(rgb));
    }
    m_updating = false;
}

// Unlike the edit handlers, this does not return early when m_updating is set; it writes all six
// edits under the flag and clears the flag before telling the dialog.
void CustomColoursPage::hslPicked(const Hsl& hsl)
{
    m_updating = true;
    const Rgb8 rgb = HslToRgb(hsl);
    showValue(kRed, rgb.red);
    showValue(kGreen, rgb.green);
    showValue(kBlue, rgb.blue);
    showHsl(hsl);
    m_updating = false;
    m_dialog.pickedOnCustomPage(ColourWord(rgb));
}

// ---- dialog ----

void ColourDialog::SetPixelReader(PixelReader reader)
{
    // An empty function clears the reader, and mouseMoveEvent then falls back to ReadScreenPixel.
    Reader() = std::move(reader);
}

std::optional<std::uint32_t> ColourDialog::Choose(std::uint32_t initial, QWidget* parent)
{
    // exec blocks until Ok, Cancel or a double click ends the dialog; only Accepted returns the
    // new colour.
    ColourDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.newColour();
}

ColourDialog::ColourDialog(std::uint32_t initial, QWidget* parent)
    : QDialog(parent), m_current(initial), m_new(initial)
{
    // The language is read each time a dialog is built, so a language change shows in the next
    // dialog that is opened.
    const ColourDialogTexts& texts = ColourDialogTextsOf(CMultilingual::CurrentLanguage());
    setWindowTitle(texts.caption);
    // Takes the layout direction of the parent's top-level window.
    if (parent)
        setLayoutDirection(parent->window()->layoutDirection());

    m_pages = Named(new QTabWidget(this), 1290);
    m_standard = new StandardColoursPage(*this, texts);
    m_custom = new CustomColoursPage(*this, texts);
    m_pages->addTab(m_standard, texts.standard);
    m_pages->addTab(m_custom, texts.custom);

    auto* ok = Named(new QPushButton(texts.ok, this), 1);
    auto* cancel = Named(new QPushButton(texts.cancel, this), 2);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_select = Named(new QPushButton(texts.select, this), 1291);
    // Disabled where screen pixels cannot be read.
    m_select->setEnabled(ScreenReadable());
    connect(m_select, &QPushButton::clicked, this, &ColourDialog::startPicking);
    m_swatch = Named(new ColourSwatch(this), 1292);
    m_swatch->setMinimumSize(90, 82);
    auto* newLabel = Named(new QLabel(texts.newLabel, this), 1308);
    auto* currentLabel = Named(new QLabel(texts.current, this), 1309);
    newLabel->setAlignment(Qt::AlignCenter);
    currentLabel->setAlignment(Qt::AlignCenter);

    auto* column = new QVBoxLayout;
    column->addSpacing(18);
    column->addWidget(ok);
    column->addWidget(cancel);
    column->addSpacing(20);
    column->addWidget(m_select);
    column->addStretch(1);
    column->addWidget(newLabel);
    column->addWidget(m_swatch);
    column->addWidget(currentLabel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(column);

    // The initial colour is both the new and the current colour, so the swatch and both pages
    // start from it.
    m_swatch->setColours(m_new, m_current);
    m_standard->select(m_new);
    m_custom->load(m_new);

    // Ctrl+C copies the colour wherever the focus is in the dialog.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

ColourDialog::~ColourDialog()
{
    // Releases the mouse and keyboard grabs when the dialog is destroyed while picking.
    if (m_picking)
        endPicking();
}

void ColourDialog::setNewColour(std::uint32_t colour)
{
    m_new = colour;
    m_swatch->setColours(m_new, m_current);
}

void ColourDialog::pickedOnStandardPage(std::uint32_t colour)
{
    setNewColour(colour);
    // Loading the Custom page keeps its edits, plane and bar in step; the load runs under
    // m_updating, so it does not call back here.
    m_custom->load(colour);
    m_standard->select(colour);
}

void ColourDialog::pickedOnCustomPage(std::uint32_t colour)
{
    // The Custom page already shows the colour, so only the Standard page is told.
    setNewColour(colour);
    m_standard->select(colour);
}

// ---- eyedropper ----

void ColourDialog::startPicking()
{
    // A second start while already picking, or a platform without screen reads, does nothing.
    if (m_picking || !ScreenReadable())
        return;
    m_picking = true;
    // Saved so that Escape can restore the colour that was new before picking.
    m_beforePicking = m_new;
    raise();
    activateWindow();
    setMouseTracking(true);
    // With the mouse grabbed, the dialog receives mouse events from anywhere on the screen; mouse
    // tracking adds the moves made without a pressed button.
    grabMouse(QCursor(Qt::CrossCursor));
    grabKeyboard();
}

void ColourDialog::endPicking()
{
    m_picking = false;
    setMouseTracking(false);
    releaseMouse();
    releaseKeyboard();
}

void ColourDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_picking) {
        QDialog::mouseMoveEvent(event);
        return;
    }
    const PixelReader& reader = Reader();
    const QPoint global = event->globalPosition().toPoint();
    // A failed read leaves the new colour as it is.
    if (const auto colour = reader ? reader(global) : ReadScreenPixel(global))
        setNewColour(*colour);
}

void ColourDialog::mousePressEvent(QMouseEvent* event)
{
    if (!m_picking) {
        QDialog::mousePressEvent(event);
        return;
    }
    // A left click reads the pixel at the click point as a last move, ends picking, and then hands
    // the colour to both pages as a Standard-page pick.
    if (event->button() == Qt::LeftButton) {
        mouseMoveEvent(event);
        endPicking();
        pickedOnStandardPage(m_new);
        return;
    }
    // Right and middle clicks end picking but keep the colour tracked so far, unlike Escape; other
    // buttons are ignored.
    if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton)
        endPicking();
}

void ColourDialog::keyPressEvent(QKeyEvent* event)
{
    // While picking, every key is consumed; only Escape and Return or Enter act, and the copy keys
    // do nothing.
    if (m_picking) {
        switch (event->key()) {
        case Qt::Key_Escape:
            setNewColour(m_beforePicking);
            endPicking();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            endPicking();
            pickedOnStandardPage(m_new);
            break;
        default:
            break;
        }
        return;
    }
    if (IsCopyKey(*event)) {
        copyColour();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ColourDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Copy keys pressed in any filtered child are handled here and not passed on; while picking,
    // the event goes on to QDialog.
    if (event->type() == QEvent::KeyPress && !m_picking && IsCopyKey(*static_cast<QKeyEvent*>(event))) {
        copyColour();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool ColourDialog::IsCopyKey(const QKeyEvent& key)
{
    return (key.modifiers() & Qt::ControlModifier) && (key.key() == Qt::Key_C || key.key() == Qt::Key_Insert);
}

void ColourDialog::copyColour() const
{
    const Rgb8 rgb = ColourParts(m_new);
    // A colour with red 255, green 128 and blue 0 is copied as "RGB(255, 128, 0)".
    QGuiApplication::clipboard()->setText(QString::asprintf("RGB(%d, %d, %d)", rgb.red, rgb.green, rgb.blue));
}

void ColourDialog::changeEvent(QEvent* event)
{
    // A palette change repaints the dialog before the base class handles the event.
    if (event->type() == QEvent::PaletteChange)
        update();
    QDialog::changeEvent(event);
}
