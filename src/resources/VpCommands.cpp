#include "resources/VpCommands.h"

#include <optional>

#include "project/ProjectManager.h"
#include "project/VpMemory.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"
#include "resources/TreeCommands.h"
#include "resources/TreeNode.h"
#include "resources/VpLabels.h"

namespace {

using namespace NodeKind;

// What a VP root or folder makes: the item kind and its allocation in the VP table.
struct AutoVpKind {
    int itemKind;
    qint32 (CAddressTable::*allocate)();
};

std::optional<AutoVpKind> AutoVpKindOf(int parentKind)
{
    switch (parentKind) {
    case kStringRoot:
    case kStringFolder: return AutoVpKind{kStringVp, &CAddressTable::NewStrAddress};
    case kN16Root:
    case kN16Folder: return AutoVpKind{kN16Vp, &CAddressTable::NewN16Address};
    case kN32Root:
    case kN32Folder: return AutoVpKind{kN32Vp, &CAddressTable::NewN32Address};
    case kN64Root:
    case kN64Folder: return AutoVpKind{kN64Vp, &CAddressTable::NewN64Address};
    default: return std::nullopt;
    }
}

// The item label of an address in the project's display mode.
QString VpItemLabel(const CProjectManager& project, int itemKind, qint32 address)
{
    const QString linear = QString::asprintf("0x%06X", unsigned(address));
    if (project.iniFlags.addressDisplayMode != VpMemory::kModbusDisplay)
        return linear;
    return VpLabel::ToModbus(linear, *VpLabel::RuleOfKind(itemKind));
}

} // namespace

void AddAutoVP(CResourceTree& tree, CTreeNode* parent, const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    const std::optional<AutoVpKind> kind = parent ? AutoVpKindOf(parent->Kind()) : std::nullopt;
    if (kind) {
        const qint32 address = (project.addressTable.*kind->allocate)();
        if (address >= 0) {
            CTreeNode* item = tree.InsertSorted(parent, VpItemLabel(project, kind->itemKind, address), kind->itemKind,
                                                NodeImageOf(kind->itemKind));
            tree.SetExpanded(parent, true);
            tree.Select(item);
            project.modified = 1;
        }
    }
    context.ReloadProperties();
}

void RegisterVpCommands(CTreeCommands& commands, const TreeCommandContext& context)
{
    const TreeCommandContext* c = &context;
    commands.Register(TreeCommand::kNewVpAuto,
                      [c](CResourceTree& tree, CTreeNode& node) { AddAutoVP(tree, &node, *c); });
}
