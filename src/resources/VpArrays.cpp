/*
 * Backs New Array for pages and for string, N32 and N16 VPs. It gathers the values in use,
 * proposes a free start, reads and checks the start the user types, and then creates the entries
 * and their tree items. Each array kind has a region (start, step, last) used for proposals and
 * fit checks. Each display mode has its own start rules, which give the range and alignment
 * messages. In Modbus display the shown value is half the offset from the region start, so
 * ArrayStartText and ReadArrayStart convert in both directions.
 */
#include "resources/VpArrays.h"

#include <algorithm>

#include "common/Multilingual.h"
#include "project/AddressTable.h"
#include "project/OpenPages.h"
#include "project/ProjectManager.h"
#include "project/VpMemory.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"
#include "resources/TreeNode.h"
#include "resources/VpCommands.h"

namespace {

using namespace NodeKind;

// One kind of array: where its proposal walk starts, its step and the last entry it may use.
struct ArrayRegion {
    int arrayKind;
    qint64 start;
    qint64 step;
    qint64 last;
};

const ArrayRegion kRegions[] = {
    {VpMemory::kString, 0x000000, 0x80, 0x01DF80},
    {VpMemory::kN32, 0x020000, 4, 0x02FFBC},
    {VpMemory::kN16, 0x080000, 2, 0x08FFFE},
    {VpArray::kPages, 0, 1, 999},
};

const ArrayRegion& RegionOf(int arrayKind)
{
    for (const ArrayRegion& region : kRegions)
        if (region.arrayKind == arrayKind)
            return region;
    // An unknown kind gets the first region, the string one, rather than an error.
    return kRegions[0];
}

bool IsModbus(int displayMode)
{
    return displayMode == VpMemory::kModbusDisplay;
}

// The range and alignment rule of a first address, by display form and kind.
struct StartRule {
    int arrayKind;
    // In linear display, maximum and alignment apply to the offset from the region start; in
    // Modbus display they apply to the typed value.
    quint32 maximum;
    quint32 alignment;
    QString UiTexts::*range;
    QString UiTexts::*misaligned; // null: no alignment rule
};

const StartRule kLinearRules[] = {
    {VpMemory::kN16, 0xFFFE, 2, &UiTexts::strDlgN16AddressRange0x0800000x08FFFE, &UiTexts::strDlgTheVPMustBeDivisibleBy2},
    {VpMemory::kN32, 0xFFBC, 4, &UiTexts::strDlgN32AddressRange0x0200000x02FFBC, &UiTexts::strDlgTheVPMustBeDivisibleBy4},
    {VpMemory::kString, 0x1DF80, 0x80, &UiTexts::strDlgSTRAddressRange0x0000000x01DF80,
     &UiTexts::strDlgTheVPMustBeDivisibleBy128},
};

const StartRule kModbusRules[] = {
    {VpMemory::kN16, 0x7FFF, 1, &UiTexts::strDlgN16AddressRange0x00000x7FFF, nullptr},
    {VpMemory::kN32, 0x7FDE, 2, &UiTexts::strDlgN32AddressRange0x00000x7FDE, &UiTexts::strDlgTheAddressMustBeDivisibleBy2},
    {VpMemory::kString, 0xEFC0, 0x40, &UiTexts::strDlgSTRAddressRange0x00000xEFC0,
     &UiTexts::strDlgTheAddressMustBeDivisibleBy64},
};

const StartRule* StartRuleOf(int arrayKind, int displayMode)
{
    // Pages have no rule in either table, so they get null here and CheckArrayStart accepts them.
    for (const StartRule& rule : IsModbus(displayMode) ? kModbusRules : kLinearRules)
        if (rule.arrayKind == arrayKind)
            return &rule;
    return nullptr;
}

int ItemKindOf(int arrayKind)
{
    switch (arrayKind) {
    case VpMemory::kString: return kStringVp;
    case VpMemory::kN32: return kN32Vp;
    case VpMemory::kN16: return kN16Vp;
    // Any kind other than the three VP kinds maps to page items.
    default: return kPage;
    }
}

int Reserve(CAddressFactory& factory, int arrayKind, qint32 address)
{
    switch (arrayKind) {
    case VpMemory::kString: return factory.ReserveStrAddress(address);
    case VpMemory::kN32: return factory.ReserveN32Address(address);
    // N16 is the fallback for any kind that is not string or N32.
    default: return factory.ReserveN16Address(address);
    }
}

void InsertArrayItem(CResourceTree& tree, CTreeNode& parent, int arrayKind, const QString& label,
                     const CProjectManager& project)
{
    const int kind = ItemKindOf(arrayKind);
    // Items go into sorted position under the parent, which is expanded. Each new page also opens
    // a page window when the open-pages interface exists, and the last item created ends up
    // selected.
    CTreeNode* item = tree.InsertSorted(&parent, label, kind, NodeImageOf(kind));
    tree.SetExpanded(&parent, true);
    if (arrayKind == VpArray::kPages) {
        if (IOpenPages* pages = project.OpenPages())
            pages->OpenNewPage();
    }
    tree.Select(item);
}

void CreateVps(CResourceTree& tree, CTreeNode& parent, int arrayKind, const ArrayChoice& choice,
               CProjectManager& project)
{
    const ArrayRegion& region = RegionOf(arrayKind);
    for (int i = 0; i < choice.size; ++i) {
        // For an N32 array starting at 0x020100 with size 3, the addresses are 0x020100, 0x020104
        // and 0x020108.
        const qint64 address = choice.first + i * region.step;
        // Elements outside the region, or whose reservation fails, are skipped without stopping
        // the loop, so the array can have gaps; the numbering still follows the index i.
        if (address < 0 || address > region.last || !Reserve(project.addressTable.Factory(), arrayKind, qint32(address)))
            continue;
        project.addressTable.AddAddress(arrayKind, qint32(address));
        // For the name "T" and firstNumber 5, the suffixes are "-T05", "-T06" and so on.
        const QString suffix = QStringLiteral("-") + choice.name + QString::asprintf("%02d", choice.firstNumber + i);
        InsertArrayItem(tree, parent, arrayKind, VpItemLabel(project, ItemKindOf(arrayKind), qint32(address), suffix),
                        project);
    }
}

void CreatePages(CResourceTree& tree, CTreeNode& parent, const ArrayChoice& choice, CProjectManager& project)
{
    for (int i = 0; i < choice.size; ++i) {
        const qint64 id = choice.first + i;
        // Ids outside 0 to kMaxPageId are skipped.
        if (id < 0 || id > CPagesTable::kMaxPageId)
            continue;
        // Every id skipped below the array becomes a released one that New Page hands out.
        project.pagesTable.PageIds().ReserveId(quint32(id));
        const QString text = choice.name + QString::asprintf("%02d", choice.firstNumber + i);
        if (project.pagesTable.InsertPage(quint32(id), text) == CPagesTable::kNoPage)
            continue;
        // lastNewPageName holds the label of the last page created: its key, '-' and the text.
        project.lastNewPageName = CPagesTable::PageKey(quint32(id)) + QLatin1Char('-') + text;
        InsertArrayItem(tree, parent, VpArray::kPages, project.lastNewPageName, project);
    }
}

} // namespace

std::optional<int> ArrayKindOfParent(int parentKind)
{
    switch (parentKind) {
    case kPagesRoot:
    // The root and the folders under it both create arrays of their kind; any other parent gets
    // none.
    case kPageFolder: return VpArray::kPages;
    case kN32Root:
    case kN32Folder: return VpMemory::kN32;
    case kStringRoot:
    case kStringFolder: return VpMemory::kString;
    case kN16Root:
    case kN16Folder: return VpMemory::kN16;
    default: return std::nullopt;
    }
}

std::vector<qint64> UsedArrayValues(const CProjectManager& project, int arrayKind)
{
    std::vector<qint64> used;
    if (arrayKind == VpArray::kPages) {
        for (const auto& page : project.pagesTable.Pages().Entries())
            used.push_back(page->id);
    } else {
        const CAddressTable& table = project.addressTable;
        const CAddressTable::AddressList& list = arrayKind == VpMemory::kString ? table.StrAddresses()
                                                 : arrayKind == VpMemory::kN32  ? table.N32Addresses()
                                                                                : table.N16Addresses();
        for (const auto& entry : list)
            used.push_back(entry->address);
    }
    // Sorted, because ProposeArrayStart walks the values in order and ArrayFits uses
    // binary_search.
    std::sort(used.begin(), used.end());
    return used;
}

qint64 ProposeArrayStart(int arrayKind, const std::vector<qint64>& used, int size)
{
    if (arrayKind == VpMemory::kN32) {
        // Only the fixed timers: the region's start. No VP at all (a damaged project): 0.
        if (used.size() == VpMemory::kTimerCount)
            return 0x020000;
        if (used.empty())
            return 0;
    }
    const ArrayRegion& region = RegionOf(arrayKind);
    qint64 candidate = region.start;
    // Signed: a value listed twice lies below the candidate and must not end the walk.
    for (const qint64 value : used) {
        // Example: start 0x020000, step 4, used {0x020000, 0x020004, 0x020010} and size 2. The
        // candidate moves to 0x020004, then 0x020008. Then (0x020010 - 0x020008) / 4 = 2 >= 2 ends
        // the walk, so 0x020008 is proposed.
        if ((value - candidate) / region.step >= size)
            break;
        candidate = value + region.step;
    }
    return candidate;
}

QString ArrayStartText(int arrayKind, int displayMode, qint64 first)
{
    if (arrayKind == VpArray::kPages)
        return QString::asprintf("%04lld", first);
    if (!IsModbus(displayMode))
        return QString::asprintf("%06llx", first);
    const qint64 base = arrayKind == VpMemory::kString ? 0 : RegionOf(arrayKind).start;
    return QString::asprintf("%04llx", (first - base) / 2);
}

ArrayCounts CountsForFirstNumber(int firstNumber, int size)
{
    // The first number wins: the size is cut so that firstNumber + size stays at most kMaxSize.
    if (firstNumber + size > VpArray::kMaxSize)
        size = VpArray::kMaxSize - firstNumber;
    return {firstNumber, size};
}

ArrayCounts CountsForSize(int firstNumber, int size)
{
    // Here the size wins: it is clamped to 1..kMaxSize, and the first number is pulled down to
    // make room.
    size = std::clamp(size, 1, VpArray::kMaxSize);
    if (size + firstNumber > VpArray::kMaxSize)
        firstNumber = VpArray::kMaxSize - size;
    return {firstNumber, size};
}

int LeadingDecimal(const QString& text)
{
    int value = 0;
    for (const QChar c : text) {
        // Reading stops at the first non-digit, so text that does not start with a digit gives 0.
        // The guard ends the loop before a tenth digit could overflow int, so at most nine digits
        // count.
        if (c < u'0' || c > u'9' || value > 99999999)
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

int ArrayStartLength(int arrayKind, int displayMode)
{
    return arrayKind != VpArray::kPages && !IsModbus(displayMode) ? 6 : 4;
}

QString NormalizeArrayStartText(int arrayKind, int displayMode, const QString& text)
{
    // The text is cut to the field width. For linear VPs a too-short text is replaced by the
    // region's leading digits: "02" or "08" when N32 or N16 has fewer than two characters, and "0"
    // when a string start is empty.
    const QString cut = text.left(ArrayStartLength(arrayKind, displayMode));
    if (arrayKind == VpArray::kPages || IsModbus(displayMode))
        return cut;
    if (arrayKind == VpMemory::kN32 && cut.size() < 2)
        return QStringLiteral("02");
    if (arrayKind == VpMemory::kN16 && cut.size() < 2)
        return QStringLiteral("08");
    if (arrayKind == VpMemory::kString && cut.isEmpty())
        return QStringLiteral("0");
    return cut;
}

std::optional<QString> CheckArrayStart(int arrayKind, int displayMode, quint32 value)
{
    const StartRule* rule = StartRuleOf(arrayKind, displayMode);
    // A zero value and a kind without a rule are accepted. Range is checked before alignment, so
    // an out-of-range value reports only the range message.
    if (value == 0 || !rule)
        return std::nullopt;
    if (value > rule->maximum)
        return ui().*rule->range;
    if (rule->misaligned && value % rule->alignment != 0)
        return ui().*rule->misaligned;
    return std::nullopt;
}

bool ArrayFits(int arrayKind, const std::vector<qint64>& used, qint64 first, int size)
{
    const ArrayRegion& region = RegionOf(arrayKind);
    // The last element must stay inside the region, not just the first. For N16, first 0x08FFFC
    // with size 3 ends at 0x090000, which is above 0x08FFFE, so it is refused.
    if (size < 1 || first + (size - 1) * region.step > region.last)
        return false;
    for (int i = 0; i < size; ++i)
        if (std::binary_search(used.begin(), used.end(), first + i * region.step))
            return false;
    return true;
}

ArrayStart ReadArrayStart(int arrayKind, int displayMode, const QString& text, int size,
                          const std::vector<qint64>& used)
{
    const UiTexts& t = ui();
    qint64 first = 0;
    if (arrayKind == VpArray::kPages) {
        if (text.isEmpty())
            return {std::nullopt, t.strDlgPleaseEnterACorrectFirstPage};
        first = LeadingDecimal(text);
        if (first > CPagesTable::kMaxPageId)
            return {std::nullopt, t.strOutPageID0999};
    } else {
        // Hex input must fill the whole field: six digits in linear display, four in Modbus.
        if (text.size() < ArrayStartLength(arrayKind, displayMode))
            return {std::nullopt, t.strDlgPleaseEnterACorrectFirstAddress};
        const quint32 value = TypedHexValue(text);
        const qint64 base = RegionOf(arrayKind).start;
        // Linear values are checked as offsets from the region start. A value below the start
        // wraps around to a huge unsigned offset and fails the range check.
        const quint32 checked = IsModbus(displayMode) ? value : quint32(value - quint32(base));
        if (const std::optional<QString> refused = CheckArrayStart(arrayKind, displayMode, checked))
            return {std::nullopt, *refused};
        // Modbus values are doubled and moved to the region start: N32 "0080" becomes 0x80 * 2 +
        // 0x020000 = 0x020100.
        first = IsModbus(displayMode) ? qint64(value) * 2 + base : value;
    }
    if (!ArrayFits(arrayKind, used, first, size))
        return {std::nullopt, arrayKind == VpArray::kPages ? t.strDlgPleaseAllocateAtOtherPageForContinuity
                                                           : t.strDlgPleaseAllocateAtOtherAddressForContinuity};
    return {first, QString()};
}

void CreateArray(CResourceTree& tree, CTreeNode& parent, int arrayKind, const ArrayChoice& choice,
                 const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    if (arrayKind == VpArray::kPages)
        CreatePages(tree, parent, choice, project);
    else
        CreateVps(tree, parent, arrayKind, choice, project);
    // Properties are reloaded once, after all elements are created.
    context.ReloadProperties();
}

void NewArrayCommand(CResourceTree& tree, CTreeNode& parent, const ArrayDialog& dialog,
                     const TreeCommandContext& context)
{
    if (const std::optional<int> kind = ArrayKindOfParent(parent.Kind()); kind && dialog) {
        // A cancelled dialog, or a size below one, creates nothing.
        if (const std::optional<ArrayChoice> choice = dialog(*kind); choice && choice->size >= 1)
            CreateArray(tree, parent, *kind, *choice, context);
    }
    // The project is marked modified even when nothing was created, for example after a cancel or
    // under a parent without an array kind.
    context.project->modified = 1;
}
