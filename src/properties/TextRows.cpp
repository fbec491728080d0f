/*
 * Builds, loads and applies the rows that every text element's grid shares. The builders return
 * rows and groups that a sheet definition appends. LoadTextRows and LoadDigitRows copy element
 * fields into whichever of those rows the grid holds. ApplyTextRow and ApplyDigitRow write one
 * edited row back to the element. Both appliers return false for keys they do not own, so a
 * sheet's applier can try them first and then handle its own keys, as ApplyTimerRow does.
 */
#include "properties/TextRows.h"

#include "common/HexEscapes.h"
#include "editor/ElementDrawing.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "platform/WindowMessages.h"
#include "project/ProjectManager.h"
#include "properties/ColourRows.h"
#include "properties/ElementHost.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/TransparencyRows.h"

namespace {

// A mask is one character of the 8-bit range, or none.
QString CutMask(const QString& typed)
{
    // An empty text clears the mask. A longer text keeps only its first character, so "ab" stores
    // "a".
    if (typed.isEmpty())
        return typed;
    const QChar first = typed.at(0);
    // A NUL first character or one above U+00FF gives an empty mask. For example, "€" (U+20AC)
    // stores nothing.
    if (first.unicode() == 0 || first.unicode() > 255)
        return QString();
    return QString(first);
}

} // namespace

std::vector<SheetRow> TextStyleRows(bool withMask)
{
    std::vector<SheetRow> rows{
        MakeColourRow(PropKey::kFontColour, &UiTexts::strPropFontColor, Rgb(0, 0, 0)),
        MakeColourRow(PropKey::kBackgroundColour, &UiTexts::strPropBackgroundColor, Rgb(255, 255, 255)),
        MakeWordRow(PropKey::kTransparent, &UiTexts::strPropTransparent, SheetWords::TrueFalse(),
                    QStringLiteral("False"), true),
    };
    // The Mask row is the last Style row and exists only on request; the Timer grid asks for it
    // with false.
    if (withMask)
        rows.push_back(MakeTextRow(PropKey::kMask, &UiTexts::strPropMask, QStringLiteral("0")));
    return rows;
}

SheetRow AlignRow(const SheetWordList& words)
{
    return MakeWordRow(PropKey::kAlign, &UiTexts::strPropAlign, words, QStringLiteral("Left"), false);
}

std::vector<SheetRow> DigitRows()
{
    return {
        MakeWordRow(PropKey::kIntegerDigits, &UiTexts::strPropIntegerDigits, SheetWords::IntegerDigits(),
                    QStringLiteral("Auto"), false),
        MakeLoadedWordRow(PropKey::kDecimalDigits, &UiTexts::strPropDecimalDigits, SheetWords::DecimalDigits(),
                          QStringLiteral("0"), false),
    };
}

SheetGroup NumberFormatGroup()
{
    // Align comes first in the Format group, followed by Integer Digits and then Decimal Digits.
    SheetGroup format{&UiTexts::strPropFormat, {AlignRow(SheetWords::Align())}};
    for (SheetRow& row : DigitRows())
        format.rows.push_back(std::move(row));
    return format;
}

SheetGroup CharacterPreviewGroup(const QString& initial)
{
    return SheetGroup{&UiTexts::strPropCharacterPreview,
                      {MakeTextRow(PropKey::kCharacter, &UiTexts::strPropCharacter, initial)}};
}

void LoadTextRows(PropGrid& grid, const CPageElement& element, const SheetWordList& alignWords)
{
    LoadColourRows(grid, element);
    // The background colour can be edited only while the element is opaque. Any other flag value,
    // transparent or unknown, greys it.
    EnableRow(grid, PropKey::kBackgroundColour, element.transparent == kOpaqueFlag);
    if (element.transparent == kTransparentFlag)
        ShowWord(grid, PropKey::kTransparent, SheetWords::TrueFalse(), QStringLiteral("True"));
    else if (element.transparent == kOpaqueFlag)
        ShowWord(grid, PropKey::kTransparent, SheetWords::TrueFalse(), QStringLiteral("False"));
    ShowText(grid, PropKey::kMask, element.mask);
    ShowWord(grid, PropKey::kAlign, alignWords, element.align);
    ShowText(grid, PropKey::kCharacter, element.text);
}

void LoadDigitRows(PropGrid& grid, const CPageElement& element)
{
    // A stored digit word in the list is shown in the current language. A stored value outside the
    // list is shown exactly as stored.
    ShowText(grid, PropKey::kIntegerDigits,
             ShownWord(SheetWords::IntegerDigits(), element.integerDigits).value_or(element.integerDigits));
    ShowText(grid, PropKey::kDecimalDigits, element.decimalDigits);
}

bool ApplyDigitRow(const PropItem& row, CPageElement& element)
{
    switch (row.key()) {
    case PropKey::kIntegerDigits:
        // A text that matches no option leaves the field unchanged, but the row still counts as
        // handled.
        if (const auto word = StoredWord(SheetWords::IntegerDigits(), row.text()))
            element.integerDigits = *word;
        return true;
    case PropKey::kDecimalDigits:
        if (const auto word = StoredWord(SheetWords::DecimalDigits(), row.text()))
            element.decimalDigits = *word;
        return true;
    default:
        return false;
    }
}

bool ApplyTextRow(PropertiesPane& pane, PropItem& row, CPageElement& element, const SheetWordList& alignWords)
{
    // Without a host, every key, including the ones handled below, returns false.
    ElementHost* host = pane.Host();
    if (!host)
        return false;
    switch (row.key()) {
    // Font returns at once because ChangeFont does its own redraw.
    case PropKey::kFont:
        ChangeFont(pane, element, row.text());
        return true;
    case PropKey::kFontColour:
    case PropKey::kBackgroundColour:
        ApplyColourRow(row, element);
        break;
    case PropKey::kTransparent:
        // "True" stores the transparent flag and any other listed word stores opaque. A text
        // outside the list keeps the flag but still updates the background row below.
        if (const auto word = StoredWord(SheetWords::TrueFalse(), row.text()))
            element.transparent = *word == QStringLiteral("True") ? kTransparentFlag : kOpaqueFlag;
        if (PropGrid* grid = row.grid())
            if (PropItem* background = FindRow(*grid, PropKey::kBackgroundColour))
                background->setEnabled(element.transparent != kTransparentFlag);
        break;
    case PropKey::kMask:
        // The cut mask is written back, so the row shows exactly what was stored.
        element.mask = CutMask(row.text());
        row.setText(element.mask);
        break;
    case PropKey::kAlign:
        if (const auto word = StoredWord(alignWords, row.text()))
            element.align = *word;
        break;
    case PropKey::kCharacter:
        // The preview text is stored as typed, without passing through CorrectedText.
        element.text = row.text();
        break;
    default:
        return false;
    }
    // Reached by every handled key except Font, so each change repaints the element once.
    host->RedrawArea(element);
    return true;
}

void ChangeFont(PropertiesPane& pane, CPageElement& element, const QString& fontName)
{
    ElementHost* host = pane.Host();
    CProjectManager* project = pane.Project();
    if (!host || !project)
        return;
    element.fontName = fontName;
    // The line height of the named font, read from the pane's font list, sets the new rectangle's
    // height. The host's zoom and the project screen height are passed along with it.
    const int cellHeight = FontCellHeight(pane.Fonts(), fontName);
    host->MoveToRect(element, GetTextLineRect(element, cellHeight, host->ZoomFactor(), project->screenHeight));
    PostWindowMessage(project->MainFrame(), WindowMessage::kRefreshElementGeometry2, qintptr(&element), element.kind);
    host->SelectFont(element);
    host->RedrawArea(element);
}

QString CorrectedText(PropertiesPane& pane, const QString& typed)
{
    // The message box is requested only when removing escapes changed the text. An unchanged text
    // returns silently.
    const QString corrected = RemoveNulEscapes(typed);
    if (corrected != typed)
        pane.RequestMessageBox(ui().strDlgWarningInputDataInvalid + ui().strDlgOriginal + typed +
                               QStringLiteral("\r\n") + ui().strDlgCorrected + corrected + QStringLiteral("\r\n"));
    return corrected;
}
