/*
 * Describes the QR Code element's property rows and moves values between them and the element. The
 * element keeps its module count in param1, its scale in mode and its encoded text in text. A size
 * change and a scale change both go through SetQrSize first, and param1 or mode is written only
 * when that call returns 1. When the call fails, or the shown size word is not one of the five,
 * the row is set back to the element's current value where that value is known.
 */
#include "properties/QrCodeSheet.h"

#include <array>

#include "editor/PageElement.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "properties/ElementHost.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/SheetGeometry.h"
#include "properties/VpRows.h"

namespace {

// Upper end of the Scale spin row (1..8).
constexpr int kMaxScale = 8;
// The modules per side of the five sizes, in the order of their words.
constexpr std::array<int, 5> kModules = {29, 37, 45, 73, 109};
// Size shown for an element whose param1 is none of the five module counts, and the Size row's
// initial stored word.
constexpr int kDefaultSizeIndex = 2; // 45

// Built once, on first use, as a function-local static, so the row definitions can keep a pointer
// to it for as long as the program runs.
const SheetWordList& Sizes()
{
    static const SheetWordList list{
        SheetWord{QStringLiteral("29x29 (53 Byte)"), &UiTexts::strProp29x2953Byte},
        SheetWord{QStringLiteral("37x37 (106 Byte)"), &UiTexts::strProp37x37106Byte},
        SheetWord{QStringLiteral("45x45 (154 Byte)"), &UiTexts::strProp45x45154Byte},
        SheetWord{QStringLiteral("73x73 (458 Byte)"), &UiTexts::strProp73x73458Byte},
        SheetWord{QStringLiteral("109x109 (1091 Byte)"), &UiTexts::strProp109x1091091Byte},
    };
    return list;
}

// The position of the modules among the five sizes; -1 for none.
int SizeIndex(int modules)
{
    // Example: SizeIndex(73) returns 3; SizeIndex(50) returns -1.
    for (size_t i = 0; i < kModules.size(); ++i)
        if (kModules[i] == modules)
            return int(i);
    return -1;
}

QString SizeText(int index)
{
    // index must be 0..4. The callers pass a checked SizeIndex result or kDefaultSizeIndex.
    return Sizes()[size_t(index)].In(ui());
}

} // namespace

// Appends after whatever def already holds, which for this grid is the General group that
// ElementSheet made. Relabelling works by position, so the order of these groups and rows must
// match what the loader and relabelling expect.
void AddQrCodeGroups(SheetDef& def)
{
    def.groups.push_back(SheetGroup{&UiTexts::strPropStyle, {
        MakeSpinRow(PropKey::kScale, &UiTexts::strPropScale, 0, 1, kMaxScale),
    }});
    // Only the five sizes: any other text would be no size at all.
    def.groups.push_back(SheetGroup{&UiTexts::strPropFormat, {
        MakeWordRow(PropKey::kQrSize, &UiTexts::strDlgSize, Sizes(), Sizes()[kDefaultSizeIndex].stored, false),
    }});
    // The resource list is a loaded word row, so a language switch leaves its options alone. The
    // address list starts with kNoReference alone and is filled by LoadVpRows.
    def.groups.push_back(SheetGroup{&UiTexts::strPropContent, {
        MakeLoadedWordRow(PropKey::kVpResource, &UiTexts::strPropVPResource, SheetWords::StringVpTypes(),
                          QStringLiteral("VP_STR"), false),
        MakeListRow(PropKey::kVpAddress, &UiTexts::strPropVPAddress, kNoReference),
    }});
    def.groups.push_back(SheetGroup{&UiTexts::strPropCharacterPreview, {
        MakeTextRow(PropKey::kCharacter, &UiTexts::strPropCharacter, QString()),
    }});
}

void LoadQrCodeSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    // The General rows come first. Without a project the VP rows keep their previous values.
    pane.LoadShared(grid, element);
    if (const CProjectManager* project = pane.Project())
        LoadVpRows(grid, element, SheetWords::StringVpTypes(), *project);
    if (PropItem* row = FindRow(grid, PropKey::kQrSize)) {
        // Example: param1 37 shows the 37x37 word. A param1 of 50 is no known size, so the row
        // shows the 45x45 word.
        const int index = SizeIndex(element.param1);
        row->setText(SizeText(index < 0 ? kDefaultSizeIndex : index));
    }
    ShowInt(grid, PropKey::kScale, element.mode);
    ShowText(grid, PropKey::kCharacter, element.text);
}

void ApplyQrCodeRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    ElementHost* host = pane.Host();
    CProjectManager* project = pane.Project();
    // Without a host or a project, no row is applied, the shared General rows included.
    if (!host || !project)
        return;
    // Asks the element to take the new module count and scale within the project's screen and the
    // host's zoom. A return of 1 counts as success.
    auto resize = [&](int modules, int scale) {
        return element.SetQrSize(modules, scale, project->screenWidth, project->screenHeight, host->ZoomFactor()) == 1;
    };
    switch (row.key()) {
    case PropKey::kVpResource:
    case PropKey::kVpAddress:
        ApplyVpRow(row, element, SheetWords::StringVpTypes(), *project);
        break;
    case PropKey::kScale:
        // Tries the new scale with the element's current module count. On failure, the row goes
        // back to the element's scale.
        if (resize(element.param1, row.integer())) {
            element.mode = row.integer();
            PostGeometryRefresh(pane, element);
        } else {
            row.setInt(element.mode);
        }
        break;
    case PropKey::kQrSize: {
        // -1 when the shown text matches none of the size words in the current language. In that
        // case, as on a failed resize, the row is set back to the element's size, but only when
        // param1 is a known size.
        const int index = ShownWordIndex(Sizes(), row.text());
        if (index >= 0 && resize(kModules[size_t(index)], element.mode)) {
            element.param1 = kModules[size_t(index)];
            PostGeometryRefresh(pane, element);
        } else if (const int old = SizeIndex(element.param1); old >= 0) {
            row.setText(SizeText(old));
        }
        break;
    }
    // The text changes without a resize.
    case PropKey::kCharacter:
        element.text = row.text();
        break;
    default:
        // Shared rows are handled entirely by ApplyShared and skip the redraw below.
        pane.ApplyShared(row, element);
        return;
    }
    // Runs after every sheet row, including a rejected resize or scale.
    host->RedrawArea(element);
}
