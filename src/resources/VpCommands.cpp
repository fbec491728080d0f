/*
 * Implements the tree commands for the four pooled VP kinds: string, 32-bit, 64-bit and 16-bit. A
 * static table ties each VP kind to its root, folder and item node kinds, its address-table
 * allocate and list methods, its factory reserve method and its region base. Lookups by parent,
 * item or VP kind return an entry of that table, or null. Auto allocation takes the next address
 * from the table. Manual allocation checks a typed value against per-form rules, turns it into a
 * linear address and reserves it before AddManualVP registers it. Delete finds the table entry by
 * the label's linear key, frees the address and removes the item.
 */
#include "resources/VpCommands.h"

#include <algorithm>
#include <memory>

#include "common/Multilingual.h"
#include "project/AddressTable.h"
#include "project/AddressText.h"
#include "project/ProjectManager.h"
#include "project/VpMemory.h"
#include "resources/BlockVpCommands.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"
#include "resources/TreeCommands.h"
#include "resources/TreeNode.h"
#include "resources/VpExport.h"
#include "resources/VpLabels.h"

namespace {

using namespace NodeKind;

// One of the four pooled VP kinds as the tree and the VP table know it.
struct PooledKind {
    int vpKind;
    int rootKind;
    int folderKind;
    int itemKind;
    // Called through the address table; AddAutoVP treats a negative result as no free address.
    qint32 (CAddressTable::*allocate)();
    CAddressTable::AddressList& (CAddressTable::*list)();
    int (CAddressFactory::*reserve)(qint32);
    // Added to a typed value to give the linear address and the manual preview, e.g. 0x020000 for
    // 32-bit.
    quint32 base; // the region's base
};

// The VP kinds and node kinds differ between the entries, so each lookup matches at most one
// entry.
const PooledKind kPooledKinds[] = {
    {VpMemory::kString, kStringRoot, kStringFolder, kStringVp, &CAddressTable::NewStrAddress,
     &CAddressTable::StrAddresses, &CAddressFactory::ReserveStrAddress, 0x000000},
    {VpMemory::kN32, kN32Root, kN32Folder, kN32Vp, &CAddressTable::NewN32Address, &CAddressTable::N32Addresses,
     &CAddressFactory::ReserveN32Address, 0x020000},
    {VpMemory::kN64, kN64Root, kN64Folder, kN64Vp, &CAddressTable::NewN64Address, &CAddressTable::N64Addresses,
     &CAddressFactory::ReserveN64Address, 0x030000},
    {VpMemory::kN16, kN16Root, kN16Folder, kN16Vp, &CAddressTable::NewN16Address, &CAddressTable::N16Addresses,
     &CAddressFactory::ReserveN16Address, 0x080000},
};

// Returns a pointer into the static table, valid for the whole run, or null when no entry matches.
template <typename Match>
const PooledKind* FindPooledKind(Match match)
{
    for (const PooledKind& kind : kPooledKinds)
        if (match(kind))
            return &kind;
    return nullptr;
}

const PooledKind* KindOfParent(int parentKind)
{
    return FindPooledKind([=](const PooledKind& k) { return k.rootKind == parentKind || k.folderKind == parentKind; });
}

const PooledKind* KindOfItem(int itemKind)
{
    return FindPooledKind([=](const PooledKind& k) { return k.itemKind == itemKind; });
}

const PooledKind* KindOfVp(int vpKind)
{
    return FindPooledKind([=](const PooledKind& k) { return k.vpKind == vpKind; });
}

bool IsModbus(int displayMode)
{
    return displayMode == VpMemory::kModbusDisplay;
}

// The item of a new VP under parent: sorted, the kind's image, parent expanded, item selected.
void InsertVpItem(CResourceTree& tree, CTreeNode& parent, const PooledKind& kind, qint32 address,
                  const CProjectManager& project)
{
    // The label follows the project's display mode through VpItemLabel, so a Modbus project gets
    // the register form.
    CTreeNode* item = tree.InsertSorted(&parent, VpItemLabel(project, kind.itemKind, address), kind.itemKind,
                                        NodeImageOf(kind.itemKind));
    tree.SetExpanded(&parent, true);
    tree.Select(item);
}

// ---- manual allocation rules, by display form and VP kind ----

struct ManualRule {
    int vpKind;
    const char16_t* prefix;
    const char16_t* inputRange;
    int digits;
    quint32 maximum;
    quint32 alignment;
    QString UiTexts::*misaligned; // null: no alignment rule
};

// In the linear form the typed value is the offset from the region base, e.g. a 16-bit 0x0010
// becomes 0x080010; digits sets the edit's width.
const ManualRule kLinearRules[] = {
    {VpMemory::kN16, u"0x08", u"(Input Range: 0x0000-0xFFFE)", 4, 0xFFFE, 2, &UiTexts::strDlgTheVPMustBeDivisibleBy2},
    {VpMemory::kN32, u"0x02", u"(Input Range: 0x0000-0xFFBC)", 4, 0xFFBC, 4, &UiTexts::strDlgTheVPMustBeDivisibleBy4},
    {VpMemory::kN64, u"0x03", u"(Input Range: 0x0000-0xDFF8)", 4, 0xDFF8, 8, &UiTexts::strDlgTheVPMustBeDivisibleBy8},
    {VpMemory::kString, u"0x00", u"(Input Range: 0x00080-0x1DF80)", 5, 0x1DF80, 0x80,
     &UiTexts::strDlgTheVPMustBeDivisibleBy128},
};

// In the Modbus form the typed value is a register; the 16-bit rule has no message, so
// CheckManualVp never refuses it for alignment.
const ManualRule kModbusRules[] = {
    {VpMemory::kN16, u"0x", u"(Input Range: 0x0000-0x7FFE)", 4, 0x7FFF, 1, nullptr},
    {VpMemory::kN32, u"0x", u"(Input Range: 0x0000-0x7FFE)", 4, 0x7FDE, 2, &UiTexts::strDlgTheAddressMustBeDivisibleBy2},
    {VpMemory::kN64, u"0x", u"(Input Range: 0x0000-0x6FFC)", 4, 0x6FFC, 4, &UiTexts::strDlgTheAddressMustBeDivisibleBy4},
    {VpMemory::kString, u"0x", u"(Input Range: 0x0000-0xEFC0)", 5, 0xEFC0, 0x40,
     &UiTexts::strDlgTheAddressMustBeDivisibleBy64},
};

// An unknown VP kind falls back to the first rule of the form, the 16-bit one.
const ManualRule& ManualRuleOf(int displayMode, int vpKind)
{
    const auto& rules = IsModbus(displayMode) ? kModbusRules : kLinearRules;
    for (const ManualRule& rule : rules)
        if (rule.vpKind == vpKind)
            return rule;
    return rules[0];
}

// The register a typed Modbus value shows as: 64-bit registers lie 0x8000 above.
quint32 ShownRegister(int vpKind, quint32 typed)
{
    // E.g. a typed 0x0010 shows as 0x8010, matching the 0x8000 offset the label mapping gives
    // 64-bit registers.
    return vpKind == VpMemory::kN64 ? typed + 0x8000 : typed;
}

quint32 LinearAddressOf(int displayMode, const PooledKind& kind, quint32 typed)
{
    // A Modbus register counts 16-bit words, hence times 2: a 32-bit typed 0x0010 gives 0x020020,
    // while the linear form gives 0x020010.
    return IsModbus(displayMode) ? typed * 2 + kind.base : typed + kind.base;
}

// The linear form names the whole address; the Modbus form names the typed register, with the
// string, 16-bit and other kinds each using their own message text.
QString AlreadyExistsMessage(int displayMode, int vpKind, quint32 typed, quint32 address)
{
    const UiTexts& t = ui();
    if (!IsModbus(displayMode))
        return uiFormat(t.strDlgTheVP0x06XAlreadyExistsPleaseReInput, address);
    switch (vpKind) {
    case VpMemory::kString:
        return uiFormat(t.strDlgAddress00x04XAlreadyExistsPleaseReInput, typed);
    case VpMemory::kN16:
        return uiFormat(t.strDlgAddress40x04XAlreadyExistsPleaseReInput, typed);
    default:
        return uiFormat(t.strDlgAddress10x04XAlreadyExistsPleaseReInput, ShownRegister(vpKind, typed));
    }
}

} // namespace

QString VpItemLabel(const CProjectManager& project, int itemKind, qint32 address, const QString& suffix)
{
    // Graph labels use lowercase hex digits, all other kinds uppercase.
    const char* format = itemKind == kGraphVp ? "0x%06x" : "0x%06X";
    const QString linear = QString::asprintf(format, unsigned(address)) + suffix;
    if (!IsModbus(project.iniFlags.addressDisplayMode))
        return linear;
    // ToModbus keeps the linear text when the register form cannot hold the address.
    return VpLabel::ToModbus(linear, *VpLabel::RuleOfKind(itemKind));
}

QString LinearTextOfLabel(const CProjectManager& project, const CTreeNode& item)
{
    const std::optional<VpLabel::Rule> rule = VpLabel::RuleOfKind(item.Kind());
    // Kinds with no label rule, and every label in the linear form, are returned unchanged.
    if (!rule || !IsModbus(project.iniFlags.addressDisplayMode))
        return item.Label();
    return VpLabel::ToLinear(item.Label(), *rule);
}

std::optional<int> VpKindOfParent(int parentKind)
{
    if (const PooledKind* kind = KindOfParent(parentKind))
        return kind->vpKind;
    return std::nullopt;
}

void AddAutoVP(CResourceTree& tree, CTreeNode* parent, const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    // A null parent or a node of another kind adds nothing, but the property pane still reloads.
    const PooledKind* kind = parent ? KindOfParent(parent->Kind()) : nullptr;
    if (kind) {
        const qint32 address = (project.addressTable.*kind->allocate)();
        if (address >= 0) {
            InsertVpItem(tree, *parent, *kind, address, project);
            // The project is marked modified only when an item was actually added.
            project.modified = 1;
        }
    }
    context.ReloadProperties();
}

void NewVpFolderCommand(CResourceTree& tree, CTreeNode& parent, const TreeCommandContext& context)
{
    if (const PooledKind* kind = KindOfParent(parent.Kind())) {
        // The same English text in both languages.
        CTreeNode* folder = tree.Insert(&parent, 0, QStringLiteral("Folder"), kind->folderKind, NodeImage::kFolder);
        tree.SetExpanded(&parent, true);
        tree.Select(folder);
    }
    // Set even when the node is no VP root or folder.
    context.project->modified = 1;
}

void DeleteVpCommand(CResourceTree& tree, CTreeNode& item, const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    const PooledKind* kind = KindOfItem(item.Kind());
    const QString label = item.Label();
    // An empty label or a non-VP item deletes nothing.
    if (kind && !label.isEmpty()) {
        const QString key = LinearTextOfLabel(project, item);
        CAddressTable::AddressList& list = (project.addressTable.*kind->list)();
        const auto found = std::find_if(list.begin(), list.end(), [&](const std::unique_ptr<CAddress>& entry) {
            // Only the first kKeyLength characters are compared, so the name suffix of the label
            // is ignored; the first match wins.
            return entry->text.left(VpMemory::kKeyLength) == key.left(VpMemory::kKeyLength);
        });
        if (found != list.end()) {
            // Read before erase, since erasing destroys the entry that holds it.
            const qint32 address = (*found)->address;
            list.erase(found);
            // The address goes back to the factory's free pool, so auto allocation can hand it out
            // again.
            project.addressTable.Factory().FreeAddress(kind->vpKind, address);
            // The item is removed only when its table entry was found, so the tree and the table
            // stay in step.
            tree.Remove(&item);
            project.modified = 1;
        }
    }
    context.ReloadProperties();
}

// ---------------------------------------------------------------- manual allocation

ManualVpLayout ManualVpLayoutOf(int displayMode, int vpKind)
{
    const ManualRule& rule = ManualRuleOf(displayMode, vpKind);
    return {QString::fromUtf16(rule.prefix), QString::fromUtf16(rule.inputRange), rule.digits};
}

quint32 TypedHexValue(const QString& text)
{
    // The edits take no "x", so the reader's "0x" never applies.
    return AddressText::ReadHex(text);
}

QString ManualVpPreview(int displayMode, int vpKind, const QString& typed)
{
    // E.g. a linear 32-bit "0010" previews as "VP: 0x020010"; in Modbus form a 64-bit "0010"
    // previews as "Address: 0x8010".
    const quint32 value = TypedHexValue(typed);
    if (IsModbus(displayMode))
        return QString::asprintf("Address: 0x%04X", ShownRegister(vpKind, value));
    const PooledKind* kind = KindOfVp(vpKind);
    // A kind with no pooled entry adds a base of 0.
    return QString::asprintf("VP: 0x%06X", value + (kind ? kind->base : 0));
}

ManualVpCheck CheckManualVp(int displayMode, int vpKind, quint32 typed)
{
    // 0 passes before the range check runs.
    if (typed == 0)
        return {};
    const ManualRule& rule = ManualRuleOf(displayMode, vpKind);
    // An out-of-range value is refused with an empty message.
    if (typed > rule.maximum)
        return {false, QString()};
    // E.g. a linear 32-bit 0x0006 is refused: 6 % 4 is 2.
    if (rule.misaligned && typed % rule.alignment != 0)
        return {false, ui().*rule.misaligned};
    return {};
}

ManualVpReservation ReserveManualVp(CAddressFactory& factory, int displayMode, int vpKind, quint32 typed)
{
    const PooledKind* kind = KindOfVp(vpKind);
    // An unknown kind gives no choice and an empty message.
    if (!kind)
        return {};
    const quint32 address = LinearAddressOf(displayMode, *kind, typed);
    if ((factory.*kind->reserve)(qint32(address)))
        return {ManualVpChoice{qint32(address), IsModbus(displayMode) ? typed : 0}, QString()};
    return {std::nullopt, AlreadyExistsMessage(displayMode, vpKind, typed, address)};
}

void AddManualVP(CResourceTree& tree, CTreeNode& parent, const ManualVpChoice& choice,
                 const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    const PooledKind* kind = KindOfParent(parent.Kind());
    if (!kind)
        return;
    // The dialog's reservation already took the address from the pool; this adds the table entry
    // before the item is shown.
    project.addressTable.AddAddress(kind->vpKind, choice.address);
    InsertVpItem(tree, parent, *kind, choice.address, project);
}

void NewVpManualCommand(CResourceTree& tree, CTreeNode& parent, const ManualVpDialog& dialog,
                        const TreeCommandContext& context)
{
    // Runs only when the node holds a VP kind and a dialog function is set.
    if (const std::optional<int> vpKind = VpKindOfParent(parent.Kind()); vpKind && dialog) {
        if (const std::optional<ManualVpChoice> choice = dialog(*vpKind))
            AddManualVP(tree, parent, *choice, context);
    }
    context.ReloadProperties();
    context.project->modified = 1;
}

void RegisterVpCommands(CTreeCommands& commands, const TreeCommandContext& context)
{
    using namespace TreeCommand;
    // The lambdas keep this pointer, so the context must outlive the registered commands.
    const TreeCommandContext* c = &context;
    commands.Register(kNewVpAuto, [c](CResourceTree& tree, CTreeNode& node) { AddAutoVP(tree, &node, *c); });
    commands.Register(kNewVpFolder, [c](CResourceTree& tree, CTreeNode& node) { NewVpFolderCommand(tree, node, *c); });
    commands.Register(kDeleteVp, [c](CResourceTree& tree, CTreeNode& node) { DeleteVpCommand(tree, node, *c); });
    commands.Register(kDeleteBitmapVp,
                      [c](CResourceTree& tree, CTreeNode& node) { DeleteBitmapVpCommand(tree, node, *c); });
    commands.Register(kDeleteGraphVp,
                      [c](CResourceTree& tree, CTreeNode& node) { DeleteGraphVpCommand(tree, node, *c); });
    // The export ignores the tree and the node it is invoked on.
    commands.Register(kExportVpCsv, [c](CResourceTree&, CTreeNode&) { ExportVpCommand(*c); });
}
