/*
 * Sets up a CFontMaker for one slot's mode and cell size, previews a single glyph, and writes a
 * font file on a background thread. m_form supplies the mode rules, limits and names, and each
 * control writes into m_maker.settings and then calls RefreshPreview. RefreshPreview rasterizes
 * the chosen code and copies the offsets computed during placement back into the shift edits.
 * OnGenerate starts FontGeneration::WriteFile through std::async, and the progress timer polls
 * both the cell count and the future until FinishGeneration copies the file into the project
 * folder and accepts. While generating, Esc, the close box and close events are ignored and Cancel
 * stops the workers.
 */
#include "fonts/ui/DlgFontMaker.h"

#include "common/Multilingual.h"
#include "fonts/CodeTables.h"
#include "fonts/FontFaces.h"
#include "fonts/FontFiles.h"
#include "fonts/FontGeneration.h"
#include "fonts/ui/FontPreview.h"
#include "platform/AtomicFile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

namespace {

constexpr int kSizeEditLimit = 999; // the edit takes more; the size is brought into 0 to 256
constexpr int kScaleEditLimit = 64;
constexpr int kShiftEditLimit = 256;
// RefreshPreview reads the preview code as high*256+low. The Chinese defaults therefore give
// 0xCEA2, and the ASCII default high byte 0x00 leaves just the low byte.
constexpr int kAsciiPreviewCode = 0x41;
constexpr int kChinesePreviewHigh = 0xCE;
constexpr int kChinesePreviewLow = 0xA2;
// Selected when unticking the code page leaves the chosen low byte above 0x7F.
constexpr int kLowFallback = 0x40;

// Keyboard tracking makes valueChanged fire on every keystroke, so handlers see partial input;
// that is why they clamp or filter values.
QSpinBox* NumberSpin(int low, int high, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(low, high);
    spin->setKeyboardTracking(true);
    return spin;
}

// Blocks signals so a value set from code does not re-enter its valueChanged handler. Without
// this, RefreshPreview writing the Y shift would call OnYShiftChanged and refresh again.
void ShowNumber(QSpinBox* spin, int value)
{
    const QSignalBlocker block(spin);
    spin->setValue(value);
}

// Appends items without clearing the list; the text is two-digit uppercase hex and the data is the
// byte. For example, 10 becomes "0A".
void AddBytes(QComboBox* list, int first, int last)
{
    for (int b = first; b <= last; ++b)
        list->addItem(QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper(), b);
}

// A byte missing from the list gives index -1, which clears the selection, and SelectedByte then
// reads 0.
void SelectByte(QComboBox* list, int byte)
{
    list->setCurrentIndex(list->findData(byte));
}

int SelectedByte(const QComboBox* list)
{
    return list->currentIndex() < 0 ? 0 : list->currentData().toInt();
}

QWidget* Labelled(const QString& text, QWidget* field, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(text, row));
    layout->addWidget(field, 1);
    return row;
}

} // namespace

// Controls are filled in Setup before Connect, so setting their initial values runs no handler.
// The single-shot preview timer draws the first glyph once the event loop runs. The progress timer
// starts only in OnGenerate.
CDlgFontMaker::CDlgFontMaker(FontMakerMode mode, int cellWidth, int cellHeight, const QString& projectFontFolder,
                             std::function<void()> setModified, QWidget* parent)
    : QDialog(parent)
    , m_form(mode, cellWidth, cellHeight)
    , m_projectFontFolder(projectFontFolder)
    , m_setModified(std::move(setModified))
{
    setWindowTitle(ui().strDlgBuildFont);
    BuildControls();
    Setup();
    Connect();
    m_previewTimer.setSingleShot(true);
    m_previewTimer.setInterval(kPreviewDelayMs);
    connect(&m_previewTimer, &QTimer::timeout, this, &CDlgFontMaker::RefreshPreview);
    m_previewTimer.start();
    m_progressTimer.setInterval(kProgressTickMs);
    connect(&m_progressTimer, &QTimer::timeout, this, &CDlgFontMaker::OnProgressTick);
}

// StopGeneration blocks until the worker returns, so the worker never outlives the FontGeneration
// it points at.
CDlgFontMaker::~CDlgFontMaker()
{
    StopGeneration();
}

void CDlgFontMaker::BuildControls()
{
    const UiTexts& t = ui();
    // Setup disables both edits; they only display the slot's cell size.
    m_width = NumberSpin(0, 256, this);
    m_height = NumberSpin(0, 256, this);
    m_charset = new QComboBox(this);
    m_country = new QComboBox(this);
    m_codePageBox = new QCheckBox(t.strDlgCodepage, this);
    m_codePage = new QComboBox(this);
    m_preview = new CFontPreview(m_form.CellWidth(), m_form.CellHeight(), this);
    m_high = new QComboBox(this);
    m_low = new QComboBox(this);
    m_face = new QComboBox(this);
    m_size = NumberSpin(-kSizeEditLimit, kSizeEditLimit, this);
    m_italic = new QCheckBox(t.strDlgItalic, this);
    m_bold = new QCheckBox(t.strDlgBold, this);
    m_xScale = NumberSpin(-kScaleEditLimit, kScaleEditLimit, this);
    m_yScale = NumberSpin(-kScaleEditLimit, kScaleEditLimit, this);
    m_xShift = NumberSpin(-kShiftEditLimit, kShiftEditLimit, this);
    m_yShift = NumberSpin(-kShiftEditLimit, kShiftEditLimit, this);
    m_centred = new QCheckBox(t.strDlgCentered, this);
    m_bottomed = new QCheckBox(t.strDlgBottomed, this);
    m_reverse = new QCheckBox(t.strDlgReverseBit, this);
    m_default = new QPushButton(t.strDlgDefault, this);
    m_progress = new QProgressBar(this);
    m_generate = new QPushButton(t.strDlgGenerate, this);
    m_cancel = new QPushButton(t.strDlgCancel, this);
    m_progress->setTextVisible(false);

    auto* sizeGroup = new QGroupBox(t.strDlgFontSize, this);
    auto* sizeLayout = new QHBoxLayout(sizeGroup);
    sizeLayout->addWidget(Labelled(t.strDlgWidth, m_width, sizeGroup));
    sizeLayout->addWidget(Labelled(t.strDlgHeight, m_height, sizeGroup));

    auto* charsetGroup = new QGroupBox(t.strDlgCharacterSet, this);
    (new QVBoxLayout(charsetGroup))->addWidget(m_charset);

    auto* countryGroup = new QGroupBox(t.strDlgCountry, this);
    auto* countryLayout = new QGridLayout(countryGroup);
    countryLayout->addWidget(m_country, 0, 0);
    countryLayout->addWidget(new QLabel(QStringLiteral("[ASCII 0x00 - 0x7F]"), countryGroup), 0, 1);
    countryLayout->addWidget(m_codePageBox, 1, 0, 1, 2);
    countryLayout->addWidget(m_codePage, 2, 0);
    countryLayout->addWidget(new QLabel(QStringLiteral("[ASCII 0x80 - 0xFF]"), countryGroup), 2, 1);

    auto* previewGroup = new QGroupBox(t.strDlgPreview, this);
    auto* previewLayout = new QVBoxLayout(previewGroup);
    previewLayout->addWidget(m_preview, 0, Qt::AlignCenter);
    // At least 160 by 140, or the cell plus a margin; a 256-pixel-wide cell gives 280.
    previewGroup->setMinimumSize(std::max(160, m_form.CellWidth() + 24), std::max(140, m_form.CellHeight() + 32));

    auto* charGroup = new QGroupBox(t.strDlgPreviewChar, this);
    auto* charLayout = new QHBoxLayout(charGroup);
    charLayout->addWidget(m_high);
    charLayout->addWidget(m_low);

    auto* fontGroup = new QGroupBox(t.strDlgFont, this);
    auto* fontLayout = new QGridLayout(fontGroup);
    fontLayout->addWidget(Labelled(t.strDlgName, m_face, fontGroup), 0, 0, 1, 3);
    fontLayout->addWidget(Labelled(t.strDlgSize, m_size, fontGroup), 1, 0);
    fontLayout->addWidget(m_italic, 1, 1);
    fontLayout->addWidget(m_bold, 1, 2);

    // "&" in a title marks a shortcut; the text shows it as it stands.
    auto* scaleGroup = new QGroupBox(QString(t.strDlgScaleShift).replace(QLatin1Char('&'), QStringLiteral("&&")), this);
    auto* scaleLayout = new QGridLayout(scaleGroup);
    scaleLayout->addWidget(Labelled(t.strDlgXScale, m_xScale, scaleGroup), 0, 0);
    scaleLayout->addWidget(Labelled(t.strDlgYScale, m_yScale, scaleGroup), 0, 1);
    scaleLayout->addWidget(Labelled(t.strDlgXShift, m_xShift, scaleGroup), 1, 0);
    scaleLayout->addWidget(Labelled(t.strDlgYShift, m_yShift, scaleGroup), 1, 1);
    scaleLayout->addWidget(m_centred, 2, 0);
    scaleLayout->addWidget(m_bottomed, 2, 1);
    scaleLayout->addWidget(m_reverse, 3, 0);
    scaleLayout->addWidget(m_default, 3, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(sizeGroup);
    left->addWidget(charsetGroup);
    left->addWidget(countryGroup);
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(previewGroup, 1);
    middle->addWidget(charGroup);
    auto* right = new QVBoxLayout;
    right->addWidget(fontGroup);
    right->addWidget(scaleGroup);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addLayout(right);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_progress, 1);
    bottom->addWidget(m_generate);
    bottom->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(bottom);
    // Without autoDefault, Enter typed into an edit presses none of these buttons.
    m_generate->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    m_default->setAutoDefault(false);
}

// Country and code page changes rebuild the code tables before previewing, because the preview
// maps codes through them. The scale lambdas bind the matching settings field by reference.
void CDlgFontMaker::Connect()
{
    connect(m_codePageBox, &QCheckBox::clicked, this, &CDlgFontMaker::OnCodePageClicked);
    connect(m_country, &QComboBox::currentIndexChanged, this, [this] {
        ApplyCodeTables();
        RefreshPreview();
    });
    connect(m_codePage, &QComboBox::currentIndexChanged, this, [this] {
        ApplyCodeTables();
        RefreshPreview();
    });
    connect(m_high, &QComboBox::currentIndexChanged, this, &CDlgFontMaker::RefreshPreview);
    connect(m_low, &QComboBox::currentIndexChanged, this, &CDlgFontMaker::RefreshPreview);
    connect(m_charset, &QComboBox::currentIndexChanged, this, &CDlgFontMaker::OnCharsetChanged);
    connect(m_face, &QComboBox::currentIndexChanged, this, &CDlgFontMaker::OnFaceChanged);
    connect(m_size, &QSpinBox::valueChanged, this, &CDlgFontMaker::OnSizeChanged);
    connect(m_xScale, &QSpinBox::valueChanged, this, [this] { OnScaleChanged(m_xScale, m_maker.settings.xScale); });
    connect(m_yScale, &QSpinBox::valueChanged, this, [this] { OnScaleChanged(m_yScale, m_maker.settings.yScale); });
    connect(m_xShift, &QSpinBox::valueChanged, this, &CDlgFontMaker::OnXShiftChanged);
    connect(m_yShift, &QSpinBox::valueChanged, this, &CDlgFontMaker::OnYShiftChanged);
    connect(m_italic, &QCheckBox::clicked, this, &CDlgFontMaker::OnStyleClicked);
    connect(m_bold, &QCheckBox::clicked, this, &CDlgFontMaker::OnStyleClicked);
    connect(m_centred, &QCheckBox::clicked, this, &CDlgFontMaker::OnCentredClicked);
    connect(m_bottomed, &QCheckBox::clicked, this, &CDlgFontMaker::OnBottomedClicked);
    connect(m_reverse, &QCheckBox::clicked, this, &CDlgFontMaker::OnReverseClicked);
    connect(m_default, &QPushButton::clicked, this, &CDlgFontMaker::OnDefault);
    connect(m_generate, &QPushButton::clicked, this, &CDlgFontMaker::OnGenerate);
    connect(m_cancel, &QPushButton::clicked, this, &CDlgFontMaker::OnCancel);
}

// The face list is narrowed with the Chinese families except in ASCII mode. The preview bytes are
// filled by SetCharset. Code tables are applied only when RecreateFont succeeds.
void CDlgFontMaker::Setup()
{
    const FontMakerMode mode = m_form.Mode();
    ShowNumber(m_width, m_form.CellWidth());
    ShowNumber(m_height, m_form.CellHeight());
    m_width->setEnabled(false);
    m_height->setEnabled(false);

    for (const CodeTables::CodePageInfo& page : CodeTables::CodePages())
        m_codePage->addItem(page.name, page.number);
    m_codePage->setCurrentIndex(m_codePage->findData(m_form.CodePage()));

    const QStringList families = FontFaces::Families();
    m_face->addItems(families);
    const QString face = FontMakerForm::InitialFace(
        mode, families, mode == FontMakerMode::kAscii ? QStringList() : FontFaces::FamiliesForLanguage(FontMakerForm::kChineseLanguage));
    m_face->setCurrentIndex(m_face->findText(face, Qt::MatchExactly));

    const int makerType = FontMakerForm::InitialMakerType(mode);
    for (const CharacterSetEntry& entry : FontMakerForm::CharacterSets(mode))
        m_charset->addItem(entry.text, entry.makerType);
    m_charset->setCurrentIndex(m_charset->findData(makerType));
    for (const CodeTables::Country& country : CodeTables::Countries())
        m_country->addItem(country.name, country.type);
    m_country->setCurrentIndex(0);

    m_codePageBox->setChecked(false);
    m_codePage->setEnabled(false);
    m_charset->setEnabled(mode == FontMakerMode::kGb2312);
    m_country->setEnabled(FontMakerForm::CountryEditable(mode));
    m_codePageBox->setEnabled(FontMakerForm::CountryEditable(mode));
    SetCharset(makerType);

    m_maker.settings.cellWidth = m_form.CellWidth();
    m_maker.settings.cellHeight = m_form.CellHeight();
    const int size = FontMakerForm::DefaultSize(m_form.CellHeight());
    m_maker.settings.font.face = face;
    m_maker.settings.font.height = PointSizeToHeight(size * 10);
    if (m_maker.RecreateFont(false, false))
        ApplyCodeTables();
    ShowNumber(m_size, size);
    m_progress->setRange(0, m_form.Total());
    m_progress->setValue(0);
}

// Signals are blocked so refilling the lists does not refresh the preview once per item. ASCII
// fixes the high byte at 0x00 and lists low bytes 0x00–0x7F, or up to 0xFF with the code page
// ticked. GBK lists high 0x81–0xF7 and low 0x40–0x7E plus 0x80–0xFE. The other sets list high
// 0xA1–0xF7 and low 0xA1–0xFE.
void CDlgFontMaker::SetCharset(int makerType)
{
    m_maker.settings.makerType = makerType;
    const QSignalBlocker blockHigh(m_high);
    const QSignalBlocker blockLow(m_low);
    m_high->clear();
    m_low->clear();
    if (makerType == kMakerAscii) {
        AddBytes(m_high, 0x00, 0x7F);
        AddBytes(m_low, 0x00, m_form.CodePageTicked() ? 0xFF : 0x7F);
        SelectByte(m_low, kAsciiPreviewCode);
        SelectByte(m_high, 0x00);
        m_high->setEnabled(false);
        return;
    }
    AddBytes(m_high, makerType == kMakerGbk ? 0x81 : 0xA1, 0xF7);
    if (makerType == kMakerGbk) {
        AddBytes(m_low, 0x40, 0x7E);
        AddBytes(m_low, 0x80, 0xFE);
    } else {
        AddBytes(m_low, 0xA1, 0xFE);
    }
    SelectByte(m_high, kChinesePreviewHigh);
    SelectByte(m_low, kChinesePreviewLow);
    m_high->setEnabled(true);
}

void CDlgFontMaker::ApplyCodeTables()
{
    // With no code page chosen, 0 is passed.
    const int codePage = m_codePage->currentIndex() < 0 ? 0 : m_codePage->currentData().toInt();
    m_form.ApplyCodeTables(m_maker, m_country->currentData().toInt(), m_country->currentText(), codePage);
}

void CDlgFontMaker::RefreshPreview()
{
    // For example, high 0xCE and low 0xA2 give 0xCEA2 (52898). A failure in any step blanks the
    // preview.
    const auto code = std::uint16_t(SelectedByte(m_high) * 256 + SelectedByte(m_low));
    if (m_maker.RasterizeGlyph(m_maker.CodeToUnicode(code)) && m_maker.PlaceInEmBox() && m_maker.PlaceInCell())
        m_preview->SetCell(m_maker.DrawPreview());
    else
        m_preview->SetCell({});
    // Placement may have computed new offsets, so the shift edits are refreshed after it.
    ShowNumber(m_yShift, m_maker.settings.yOffset);
    ShowValues();
}

void CDlgFontMaker::ShowValues()
{
    if (m_centred->isChecked())
        ShowNumber(m_xShift, m_maker.settings.xOffset);
}

// Used with false while generating and with true afterwards.
void CDlgFontMaker::EnableControls(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_face, m_size, m_xScale, m_yScale, m_yShift, m_reverse,
                                                      m_generate, m_high, m_low, m_centred, m_bottomed, m_default,
                                                      m_italic, m_bold})
        w->setEnabled(on);
    // X Shift stays disabled while centring sets it.
    m_xShift->setEnabled(on && !m_centred->isChecked());
    // The preview's high byte is fixed for a one-byte font.
    m_high->setEnabled(on && m_maker.settings.makerType != kMakerAscii);
    // The mode's character set, country and code page stay as the set-up left them.
    const FontMakerMode mode = m_form.Mode();
    m_charset->setEnabled(on && mode == FontMakerMode::kGb2312);
    m_country->setEnabled(on && FontMakerForm::CountryEditable(mode));
    m_codePageBox->setEnabled(on && FontMakerForm::CountryEditable(mode));
    m_codePage->setEnabled(on && FontMakerForm::CountryEditable(mode) && m_form.CodePageTicked());
}

// Ticking appends 0x80–0xFF to the low list and keeps the current byte. Unticking rebuilds
// 0x00–0x7F, keeping the byte if it is below 0x80 and otherwise falling back to 0x40. The progress
// range is reset because the form's total depends on the tick.
void CDlgFontMaker::OnCodePageClicked(bool ticked)
{
    m_form.SetCodePageTicked(ticked);
    const int low = SelectedByte(m_low);
    {
        const QSignalBlocker block(m_low);
        if (ticked) {
            AddBytes(m_low, 0x80, 0xFF);
            SelectByte(m_low, low);
        } else {
            m_low->clear();
            AddBytes(m_low, 0x00, 0x7F);
            SelectByte(m_low, low < 0x80 ? low : kLowFallback);
        }
    }
    m_codePage->setEnabled(ticked);
    m_progress->setRange(0, m_form.Total());
    ApplyCodeTables();
    RefreshPreview();
}

// The country and code page controls are live only for the one-byte set.
void CDlgFontMaker::OnCharsetChanged()
{
    const int type = m_charset->currentData().toInt();
    const bool ascii = type == kMakerAscii;
    m_codePage->setEnabled(ascii && m_form.CodePageTicked());
    m_country->setEnabled(ascii);
    m_codePageBox->setEnabled(ascii);
    SetCharset(type);
    RefreshPreview();
}

void CDlgFontMaker::OnFaceChanged()
{
    m_maker.settings.font.face = m_face->currentText();
    if (m_maker.RecreateFont(m_italic->isChecked(), m_bold->isChecked()))
        RefreshPreview();
}

// The value is clamped and shown, and the font is rebuilt only for a size the form accepts. The
// preview is refreshed either way.
void CDlgFontMaker::OnSizeChanged()
{
    const int size = FontMakerForm::ClampSize(m_size->value());
    if (size != m_size->value())
        ShowNumber(m_size, size);
    if (FontMakerForm::RecreatesFont(size)) {
        m_maker.settings.font.height = size;
        m_maker.RecreateFont(m_italic->isChecked(), m_bold->isChecked());
    }
    RefreshPreview();
}

// ScaleOf turns the clamped edit value into the factor stored in the referenced settings field.
void CDlgFontMaker::OnScaleChanged(QSpinBox* edit, double& scale)
{
    const int value = FontMakerForm::ClampScale(edit->value());
    if (value != edit->value())
        ShowNumber(edit, value);
    scale = FontMakerForm::ScaleOf(value);
    RefreshPreview();
}

// A value the form rejects is neither stored nor previewed.
void CDlgFontMaker::OnXShiftChanged()
{
    const int value = m_xShift->value();
    if (!FontMakerForm::ShiftTaken(value))
        return;
    m_maker.settings.xOffset = value;
    RefreshPreview();
}

// When bottomed, yShift is kept relative to bottomBase; a value of 5 with bottomBase 3 stores 2.
// yOffset always takes the raw value.
void CDlgFontMaker::OnYShiftChanged()
{
    const int value = m_yShift->value();
    if (!FontMakerForm::ShiftTaken(value))
        return;
    FontMakerSettings& s = m_maker.settings;
    if (m_bottomed->isChecked())
        s.yShift = value - s.bottomBase;
    s.yOffset = value;
    RefreshPreview();
}

void CDlgFontMaker::OnStyleClicked()
{
    m_maker.RecreateFont(m_italic->isChecked(), m_bold->isChecked());
    RefreshPreview();
}

// The preview runs first so xOffset holds the centred value before it is shown. The edit is locked
// while centring owns it.
void CDlgFontMaker::OnCentredClicked(bool ticked)
{
    m_maker.settings.centred = ticked;
    if (ticked) {
        RefreshPreview();
        ShowNumber(m_xShift, m_maker.settings.xOffset);
    }
    m_xShift->setEnabled(!ticked);
}

// Unticking drops the bottom shift without redrawing.
void CDlgFontMaker::OnBottomedClicked(bool ticked)
{
    m_maker.settings.bottomed = ticked;
    if (ticked) {
        RefreshPreview();
    } else {
        m_maker.settings.yShift = 0;
    }
}

void CDlgFontMaker::OnReverseClicked(bool ticked)
{
    m_maker.settings.invert = ticked;
    RefreshPreview();
}

// setChecked does not emit clicked, so the checkbox handlers do not run; the settings are reset by
// hand instead, then previewed once.
void CDlgFontMaker::OnDefault()
{
    for (QSpinBox* edit : {m_xScale, m_yScale, m_xShift, m_yShift})
        ShowNumber(edit, 0);
    FontMakerSettings& s = m_maker.settings;
    s.xScale = 1.0;
    s.yScale = 1.0;
    s.xOffset = 0;
    s.yOffset = 0;
    s.bottomBase = 0;
    s.yShift = 0;
    s.centred = false;
    s.bottomed = false;
    s.invert = false;
    m_centred->setChecked(false);
    m_bottomed->setChecked(false);
    m_reverse->setChecked(false);
    RefreshPreview();
    m_xShift->setEnabled(true);
    m_yShift->setEnabled(true);
}

// Cancel stays enabled because it stops the generation. The worker gets a copy of the settings
// with the maker type converted by FileMakerType. The output name uses the combo text, or the
// default face when nothing is chosen. A missing face file or an uncreatable folder fails before
// any thread starts.
void CDlgFontMaker::OnGenerate()
{
    EnableControls(false);
    m_cancel->setEnabled(true); // Cancel stops the generation
    m_outputName.clear();
    FontMakerSettings settings = m_maker.settings;
    settings.makerType = m_form.FileMakerType(m_charset->currentData().toInt());
    const QString face = m_face->currentIndex() < 0 ? FontMakerForm::kDefaultFace : m_face->currentText();
    const std::optional<FontFaces::FaceFile> file =
        FontFaces::Match(settings.font.face, settings.font.bold, settings.font.italic);
    const QString folder = FontFolders::UserFontFolder();
    if (!file || !QDir().mkpath(folder)) {
        GenerationFailed();
        return;
    }
    m_pendingName = m_form.OutputName(face);
    m_pendingPath = folder + m_pendingName + QStringLiteral(".bin");
    const CodeTables::CodeTable& table = settings.codeTable;
    m_generation = std::make_unique<FontGeneration>(
        settings, *file, CFontMaker::FileCodes(settings.makerType, table.firstCode, table.lastCode));
    m_progress->setRange(0, m_generation->Total());
    m_progress->setValue(0);
    m_generating = true;
    // The worker holds a raw pointer; m_generation keeps it alive until FinishGeneration or
    // StopGeneration resets it, both after the future has finished.
    FontGeneration* generation = m_generation.get();
    const QString path = m_pendingPath;
    m_worker = std::async(std::launch::async,
                          [generation, path] { return generation->WriteFile(path, QThread::idealThreadCount()); });
    m_progressTimer.start();
}

// wait_for(0) does not block, and get is called only once the future is ready.
void CDlgFontMaker::OnProgressTick()
{
    if (!m_generating || !m_generation)
        return;
    m_progress->setValue(m_generation->CellsDone());
    if (m_worker.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    FinishGeneration(m_worker.get());
}

// The timer and state are cleared before the result is handled. An empty project folder counts as
// failure. The output name is set only after the copy succeeds, so the caller sees a name only on
// full success.
void CDlgFontMaker::FinishGeneration(bool written)
{
    m_progressTimer.stop();
    m_generating = false;
    m_generation.reset();
    if (!written) {
        GenerationFailed();
        return;
    }
    // The project keeps its copy: an older file of that name is replaced only by a whole copy.
    const bool copied = !m_projectFontFolder.isEmpty() && QDir().mkpath(m_projectFontFolder)
                        && CopyFileAtomically(m_pendingPath, QDir(m_projectFontFolder).filePath(m_pendingName + QStringLiteral(".bin")));
    if (!copied) {
        GenerationFailed();
        return;
    }
    m_progress->setValue(m_progress->maximum());
    if (m_setModified)
        m_setModified();
    m_outputName = m_pendingName;
    EnableControls(true);
    QMessageBox::information(this, windowTitle(), ui().strDlgBuildFontSucceed);
    accept();
}

// The dialog stays open with controls re-enabled for another try.
void CDlgFontMaker::GenerationFailed()
{
    m_progressTimer.stop();
    m_generating = false;
    m_outputName.clear();
    EnableControls(true);
    QMessageBox::information(this, windowTitle(), ui().strDlgBuildFontFailed);
}

// Cancel is requested, then get blocks until the worker returns. valid() is false when no worker
// was started or its result was already taken, so a second call neither blocks nor throws. Returns
// whether the worker reported a written file.
bool CDlgFontMaker::StopGeneration()
{
    if (m_generation)
        m_generation->Cancel();
    const bool written = m_worker.valid() && m_worker.get();
    m_progressTimer.stop();
    m_generating = false;
    m_generation.reset();
    return written;
}

void CDlgFontMaker::OnCancel()
{
    if (m_generating) {
        // The workers stop and no file stays; the dialog stays open. A file the workers finished
        // before the cancel reached them goes again.
        if (StopGeneration())
            QFile::remove(m_pendingPath);
        m_outputName.clear();
        m_progress->setValue(0);
        EnableControls(true);
        return;
    }
    m_outputName.clear();
    QDialog::reject();
}

// Also covers OnCancel's non-generating path, which calls the base reject directly.
void CDlgFontMaker::reject()
{
    // Esc and the close box do nothing while the workers run.
    if (m_generating)
        return;
    m_outputName.clear();
    QDialog::reject();
}

// The close box is refused during generation, as in reject.
void CDlgFontMaker::closeEvent(QCloseEvent* event)
{
    if (m_generating) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
