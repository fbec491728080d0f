#include "dgus/ConversionRules.h"

#include "common/ElementLimits.h"
#include "dgus/ConversionContext.h"
#include "editor/ElementTable.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "project/NoReference.h"
#include "project/PageProject.h"

namespace {

constexpr int kN16Base = 0x080000;
constexpr qint64 kFirstVpOutside = 0x8000;
constexpr int kNoKeyCode = 0xFF00;
constexpr int kShowCroppedBackground = 3;
const QString kBufferVp = QStringLiteral("0x000000-BUFF");

void Warn(DwConversionContext& context, DwProblem::Kind kind, const DwCsvPlace& place, qint64 value,
          const QString& text = {})
{
    context.Report(DwProblem{kind, place.file, place.line, -1, text, value});
}

// The key-code table: the exact codes, then the printable ASCII of the low byte.
enum class ValueText { Unchanged, Hex, Decimal }; // the whole code as "0x%04X" or "%d"
struct KeyFunction {
    const char* touchFunction;
    ValueText value;
    bool bufferVp; // the key works on the keyboard's buffer VP
};

KeyFunction KeyFunctionOf(int code)
{
    switch (code) {
    case 0xF0: return {"Esc", ValueText::Unchanged, false};
    case 0xF1: return {"Enter", ValueText::Unchanged, false};
    case 0xF2:
    case 0xF3: return {"VP := DelLastChar(VP)", ValueText::Unchanged, true};
    case 0xF4: return {"CapLock", ValueText::Hex, false};
    case 0xF7: return {"Move Cursor Left", ValueText::Unchanged, false};
    case 0xF8: return {"Move Cursor Right", ValueText::Unchanged, false};
    default: break;
    }
    const int low = code & 0xFF;
    if (low >= 0x21 && low <= 0x7E)
        return {"Buf := Con(Buff,Cap/Nom(Byte0/Byte1))", ValueText::Hex, true};
    return {"*VP := Value,Enter", ValueText::Decimal, true};
}

// The standard fonts 0 to 9 by the doubled size they serve up to.
struct LadderRow {
    int upTo;
    int height;
    int width;
};
constexpr LadderRow kLadder[] = {{16, 16, 8},  {18, 18, 9},  {22, 20, 10}, {25, 24, 12}, {30, 28, 14},
                                 {40, 32, 16}, {56, 48, 24}, {68, 64, 32}, {78, 72, 36}, {136, 128, 64}};

} // namespace

QString DgusVpName(int vp)
{
    return QString::asprintf("0x%06X_0x%04X", unsigned(kN16Base + 2 * vp), unsigned(vp));
}

bool IsDgusVpWord(qint64 vp)
{
    return vp >= 0 && vp < kFirstVpOutside;
}

void SetDgusVpName(DwConversionContext& context, CPageElement& element, qint64 vp, const DwCsvPlace& place)
{
    if (IsDgusVpWord(vp))
        element.vpName = DgusVpName(int(vp));
    else
        Warn(context, DwProblem::Kind::VpGetsNone, place, vp);
}

QString LinkedPageName(DwConversionContext& context, int page, const DwCsvPlace& place)
{
    const QString name = context.PageName(page);
    if (name == kNoReference)
        Warn(context, DwProblem::Kind::NoPage, place, page);
    return name;
}

void SetPageLink(DwConversionContext& context, CPageElement& element, int page, int limit, const DwCsvPlace& place)
{
    if (page < limit)
        element.targetPage = LinkedPageName(context, page, place);
}

void SetPressedLook(DwConversionContext& context, CPageElement& key, int picture, int limit, const DwCsvPlace& place)
{
    if (picture >= limit)
        return;
    key.iconName = context.BackgroundName(picture);
    if (key.iconName == kNoReference)
        Warn(context, DwProblem::Kind::NoBackground, place, picture);
    else
        key.option = kShowCroppedBackground;
}

void ApplyKeyCode(CPageElement& key, int code)
{
    if (code >= kNoKeyCode)
        return;
    const KeyFunction function = KeyFunctionOf(code);
    key.touchFunction = QString::fromLatin1(function.touchFunction);
    if (function.value == ValueText::Hex)
        key.iconName2 = QString::asprintf("0x%04X", unsigned(code));
    else if (function.value == ValueText::Decimal)
        key.iconName2 = QString::number(code);
    if (function.bufferVp)
        key.vpName = kBufferVp;
}

std::optional<DwLadderFont> FontLadder(DwStandardFonts& fonts, int fontSize)
{
    const int doubled = (2 * fontSize) & 0xFF;
    for (int entry = 0; entry < int(std::size(kLadder)); ++entry) {
        const LadderRow& row = kLadder[entry];
        if (doubled <= row.upTo) {
            fonts.MarkUsed(entry);
            return DwLadderFont{fonts[entry].name, row.height, row.width};
        }
    }
    return std::nullopt;
}

void TakeKeyNumberAsId(DwConversionContext& context, CWorkArea& page, CPageElement& key, int number,
                       const DwCsvPlace& place)
{
    if (number < 0 || number >= context.project.Limits().ForKind(key.kind)) {
        Warn(context, DwProblem::Kind::KeyNumberBeyondLimit, place, number, QString::number(key.id));
        return;
    }
    if (page.elements.ReserveId(key.kind, number) != 0)
        return;
    page.elements.ReleaseElementId(key.kind, key.id);
    key.id = number;
    key.RefreshLabel();
}
