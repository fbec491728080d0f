/*
 * Holds the headless logic of a page element: the defaults and label for its kind, the
 * number-layout and type codes sent to the module, QR sizing, and the stored record.
 * SerializeRecord reads or writes the members in one fixed order, and rows added by later formats
 * are read only from files of that version or newer. Pop-up companions are stored inside their
 * key's record through SerializeCompanions, with a depth bound. After a key record older than
 * version 333 is loaded, FixKeyRangeOfOldRecord fills the 64-bit range.
 */
#include "editor/PageElement.h"

#include "editor/Zoom.h"
#include "project/Archive.h"
#include "project/PageProject.h"

namespace {

// A key's pop-up companions never own companions of their own; the bound only keeps a
// damaged file from nesting records until the stack runs out.
constexpr int kMaxCompanionDepth = 8;

// Case-insensitive, so "unsigned" and "UNSIGNED" also match; the same holds for the two checks
// below.
bool IsUnsignedText(const QString& text)
{
    return text.compare(QLatin1String("Unsigned"), Qt::CaseInsensitive) == 0;
}

bool IsSignedText(const QString& text)
{
    return text.compare(QLatin1String("Signed"), Qt::CaseInsensitive) == 0;
}

bool IsFloatText(const QString& text)
{
    return text.compare(QLatin1String("Float"), Qt::CaseInsensitive) == 0;
}

// Code of a width-class (0 16-bit, 1 32-bit, 2 64-bit), with 128 added for unsigned numbers.
int WidthClassCode(int widthClass, bool isUnsigned)
{
    // For example, a 32-bit unsigned number gives 1 + 128 = 129, and a signed 64-bit number gives
    // 2.
    return widthClass + (isUnsigned ? 128 : 0);
}

} // namespace

QString CPageElement::DefaultFontName(bool guiFont)
{
    return guiFont ? QStringLiteral("24_ASCII_Sys") : QStringLiteral("24_ASCII_SONG (12x24)");
}

CPageElement::CPageElement()
    : CPageElement(false)
{
}

CPageElement::CPageElement(bool guiFont)
    : fontName(DefaultFontName(guiFont))
{
}

CPageElement::~CPageElement() = default;

void CPageElement::RefreshLabel()
{
    label.clear();
    const QString prefix = LabelPrefix(kind);
    // A kind with no prefix gets an empty label, so its id is not drawn.
    if (!prefix.isEmpty())
        label = prefix + QLatin1Char(' ') + QString::number(id);
}

void CPageElement::SetKindDefaults()
{
    KindOutlineColor(kind, &outlineColor);
    RefreshLabel();
    if (kind == ElementKind::kPopupTitle) {
        // For example, id 5 gives the title "PIP Title 5" and the window "PIP Window 5".
        text = QStringLiteral("PIP Title %1").arg(id);
        option = 127;
        vpName = QStringLiteral("0x000000-BUFF");
    } else if (kind == ElementKind::kPopupWindow) {
        text = QStringLiteral("PIP Window %1").arg(id);
    }
}

// ---- codes for the module ----

QString CPageElement::GetNumberFormatText() const
{
    // With integerDigits "3", decimalDigits "2" and mode 1 the result is "3.2#". "Auto" becomes
    // "0.", and modes other than 1 and 2 add no suffix.
    QString layout = integerDigits == QLatin1String("Auto") ? QStringLiteral("0.") : integerDigits + QLatin1Char('.');
    layout += decimalDigits;
    if (mode == 1)
        layout += QLatin1Char('#');
    else if (mode == 2)
        layout += QLatin1Char('F');
    return layout;
}

int CPageElement::GetNumberTypeCode() const
{
    // A Float format gives 4 whatever the width.
    if (IsFloatText(format))
        return 4;
    const bool isUnsigned = IsUnsignedText(format);
    // Width 0 falls through to the VP-region check below. A width of 128 gives 3 without the
    // unsigned offset, and any other width gives 1.
    switch (vpWidth) {
    case 0: break;
    case 16: return WidthClassCode(0, isUnsigned);
    case 32: return WidthClassCode(1, isUnsigned);
    case 64: return WidthClassCode(2, isUnsigned);
    case 128: return 3;
    default: return 1;
    }
    // No width set: the VP's region tells.
    const QString region = vpName.left(4);
    if (region == QLatin1String("0x00"))
        return 3;
    if (region == QLatin1String("0x02"))
        return WidthClassCode(1, isUnsigned);
    if (region == QLatin1String("0x08"))
        return WidthClassCode(0, isUnsigned);
    if (region == QLatin1String("0x03"))
        return WidthClassCode(2, isUnsigned);
    return 1;
}

int CPageElement::GetVPWidth() const
{
    // With no width set, vpType decides: the default "VP_N16" gives 16, and any unrecognised type
    // gives 64. A set width other than 32 or 64, including 128, gives 16.
    if (vpWidth == 0) {
        if (vpType == QLatin1String("VP_N16") || vpType == QLatin1String("16 bit number"))
            return 16;
        if (vpType == QLatin1String("VP_N32") || vpType == QLatin1String("32 bit number"))
            return 32;
        return 64;
    }
    return vpWidth == 32 || vpWidth == 64 ? vpWidth : 16;
}

int CPageElement::GetGraphLength(const PageProject& project) const
{
    return project.GraphVpLength(vpName);
}

void CPageElement::FitQrToScreen(int modules, int scale, int screenWidth, int screenHeight, float zoom)
{
    // The side includes a two-module margin: 21 modules at scale 3 make a side of 69.
    const int side = scale * (modules + 2);
    PixelRect r{pageRect.left, pageRect.top, pageRect.left + side, pageRect.top + side};
    if (r.right > screenWidth)
        r = {screenWidth - side, r.top, screenWidth, r.bottom};
    if (r.bottom > screenHeight)
        r = {r.left, screenHeight - side, r.right, screenHeight};
    pageRect = r;
    screenRect = ZoomRect(r, zoom);
}

// ---- the stored record ----

void CPageElement::Serialize(CArchive& ar)
{
    SerializeRecord(ar, 0);
}

void CPageElement::SerializeRecord(CArchive& ar, int depth)
{
    // Files are only written at the current format, so storing writes every row; loading
    // reads the rows the file's format has.
    const bool storing = ar.IsStoring();
    const int version = ar.FormatVersion();

    ar.Io(id);
    ar.Io(kind);
    ar.Io(pageRect.left);
    ar.Io(pageRect.top);
    ar.Io(pageRect.right);
    ar.Io(pageRect.bottom);
    ar.Io(outlineColor);
    ar.Io(backColor);
    ar.Io(foreColor);
    ar.Io(transparent);
    ar.Io(loopPlay);
    ar.Io(spacing);
    ar.Io(mode);
    ar.Io(option);
    // The row order here is the file format; reordering these pointers breaks existing page files.
    for (QString* t : {&touchFunction, &fontName, &align, &picturePath, &iconName, &iconName2, &targetPage,
                       &vpName, &vpType, &integerDigits, &decimalDigits, &format})
        ar.Io(*t);
    ar.Io(stateFlag);
    ar.Io(orientation);
    ar.Io(text);
    for (qint32* n : {&param1, &param2, &minValue, &maxValue, &noTitle})
        ar.Io(*n);
    // Storing ignores the archive's version and writes every row; the version gates only loading.
    if (storing || version >= 283) {
        ar.Io(barColor1);
        ar.Io(barColor2);
    }
    if (storing || version >= 300) {
        ar.Io(reportMode);
        ar.Io(hasPopup);
        ar.Io(mask);
        ar.Io(monitorVp);
        ar.Io(reservedText);
        ar.Io(gapColor);
        // Companion records sit inside the version-300 block, ahead of the parent's vpWidth and
        // 64-bit range.
        SerializeCompanions(ar, depth);
    }
    if (storing || version >= 302)
        ar.Io(vpWidth);
    if (storing || version >= 333) {
        ar.Io(minValue64);
        ar.Io(maxValue64);
    }
    // Only key records loaded from a file older than version 333 are patched.
    if (!storing && version < 333 && ElementKind::IsKey(kind))
        FixKeyRangeOfOldRecord();
}

void CPageElement::SerializeCompanions(CArchive& ar, int depth)
{
    if (ar.IsStoring()) {
        if (hasPopup != 1)
            return;
        // Throws rather than writing a record whose hasPopup promises companion records that do
        // not follow.
        if (!popupTitle || !popupWindow)
            throw ArchiveError(ArchiveError::Kind::Generic, "element owns a pop-up pair it does not hold");
        popupTitle->SerializeRecord(ar, depth + 1);
        popupWindow->SerializeRecord(ar, depth + 1);
        return;
    }
    // Existing companions are dropped first, so loading a record with hasPopup other than 1 leaves
    // none.
    popupTitle.reset();
    popupWindow.reset();
    if (hasPopup != 1)
        return;
    // Depth is 0 for the record read through Serialize, and each companion level adds 1; a file
    // nesting 8 levels is rejected.
    if (depth >= kMaxCompanionDepth)
        throw ArchiveError(ArchiveError::Kind::Generic, "pop-up records nested too deep");
    for (std::unique_ptr<CPageElement>* companion : {&popupTitle, &popupWindow}) {
        auto loaded = std::make_unique<CPageElement>();
        // The title is read before the window, matching the storing order. Each companion's owner
        // points back to this key.
        loaded->owner = this;
        loaded->SerializeRecord(ar, depth + 1);
        *companion = std::move(loaded);
    }
}

// Records older than the 64-bit range keep a key's range in the 32-bit members only, and
// knew no data types besides signed and unsigned.
void CPageElement::FixKeyRangeOfOldRecord()
{
    // Older records held the range only in the 32-bit members, so those values are copied up.
    minValue64 = minValue;
    maxValue64 = maxValue;
    // Any other format, such as the default "HH:mm:ss" or "Float", becomes "Signed".
    if (!IsSignedText(format) && !IsUnsignedText(format))
        format = QStringLiteral("Signed");
}
