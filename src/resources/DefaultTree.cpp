/*
 * Builds, clears and relabels the resource tree. Each full rebuild runs inside a BulkChange and
 * starts with RemoveAll, so the new roots replace whatever was shown. Category roots are added
 * through AppendCategoryRoot, which records their handles. RelabelCategoryRoots and RootHandle use
 * those records later. The timer and timer-control labels are computed from fixed addresses, not
 * stored.
 */
#include "resources/DefaultTree.h"

#include "common/Multilingual.h"
#include "project/AddressText.h"
#include "project/VpMemory.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"

namespace {

// Timer control register n has this address plus n.
constexpr quint32 kFirstTimerControl = 0xFFFF00;

void ShowSingleRoot(CResourceTree& tree, const QString& label)
{
    // The BulkChange lasts until the function returns, so it covers the removal, the append and
    // the bold setting.
    CResourceTree::BulkChange bulk(tree);
    tree.RemoveAll();
    CTreeNode* root = tree.Append(nullptr, label, NodeKind::kProject, NodeImage::kFolder);
    tree.SetBold(root, true);
}

// Appends a category root with its current label and records it.
CTreeNode* AppendCategoryRoot(CResourceTree& tree, CTreeNode* parent, CategoryRoot root)
{
    // The label comes from the current UI language; recording the node lets a later language
    // switch find it again.
    const CategoryRootInfo& info = CategoryRootData(root);
    CTreeNode* node = tree.Append(parent, info.Label(), info.kind, NodeImageOf(info.kind));
    tree.RecordRoot(node);
    return node;
}

} // namespace

// The address is the first timer's address plus timer times kTimerStep, followed by "-Timer" and
// the number.
QString TimerLabel(int timer)
{
    return AddressText::Linear(VpMemory::kFirstTimer + quint32(timer) * VpMemory::kTimerStep) +
           QStringLiteral("-Timer%1").arg(timer);
}

QString TimerControlLabel(int timer)
{
    // Timer 3 gives address 0xFFFF03, written in the linear form, followed by "-Timer_Ctrl3".
    return AddressText::Linear(kFirstTimerControl + quint32(timer)) + QStringLiteral("-Timer_Ctrl%1").arg(timer);
}

void AppendTimers(CResourceTree& tree, CTreeNode* n32Root)
{
    // Timer n gets kind kFirstTimer + n, which is the range NodeKind::IsTimer checks.
    for (int timer = 0; timer < VpMemory::kTimerCount; ++timer)
        tree.Append(n32Root, TimerLabel(timer), NodeKind::kFirstTimer + timer, NodeImage::kTimer);
}

void AppendTimerControls(CResourceTree& tree, CTreeNode* systemRegisters)
{
    for (int timer = 0; timer < VpMemory::kTimerCount; ++timer)
        tree.Append(systemRegisters, TimerControlLabel(timer), NodeKind::kTimerControl, NodeImage::kTimerControl);
}

void ShowCreationState(CResourceTree& tree)
{
    ShowSingleRoot(tree, QStringLiteral("Empty Project"));
}

void ClearProjectTree(CResourceTree& tree)
{
    ShowSingleRoot(tree, ui().strTreeNoProject);
}

void BuildDefaultTree(CResourceTree& tree, const QString& projectName)
{
    CResourceTree::BulkChange bulk(tree);
    tree.RemoveAll();
    CTreeNode* project = tree.Append(nullptr, projectName, NodeKind::kProject, NodeImage::kFolder);
    tree.SetBold(project, true);

    CTreeNode* pages = AppendCategoryRoot(tree, project, CategoryRoot::Pages);
    CTreeNode* backgrounds = AppendCategoryRoot(tree, project, CategoryRoot::BackgroundImages);
    CTreeNode* icons = AppendCategoryRoot(tree, project, CategoryRoot::Icons);
    CTreeNode* animations = AppendCategoryRoot(tree, project, CategoryRoot::Animations);
    CTreeNode* variables = AppendCategoryRoot(tree, project, CategoryRoot::Variables);

    // The String root is kept so the buffer VP can go under it. It is appended after N64, but
    // under its own parent.
    CTreeNode* strings = AppendCategoryRoot(tree, variables, CategoryRoot::String);
    AppendCategoryRoot(tree, variables, CategoryRoot::N16);
    // The timers go under the 32-bit root right after it is created, before the N64 root is
    // appended.
    CTreeNode* n32 = AppendCategoryRoot(tree, variables, CategoryRoot::N32);
    AppendTimers(tree, n32);
    AppendCategoryRoot(tree, variables, CategoryRoot::N64);
    tree.Append(strings, QString::fromLatin1(VpMemory::kBufferText), NodeKind::kBufferVp,
                NodeImageOf(NodeKind::kBufferVp));
    AppendCategoryRoot(tree, variables, CategoryRoot::Graph);
    AppendCategoryRoot(tree, variables, CategoryRoot::Bitmap);
    CTreeNode* registers = AppendCategoryRoot(tree, variables, CategoryRoot::SystemRegisters);
    AppendTimerControls(tree, registers);

    // USR.BIN is not a category root: it is not recorded, and RelabelCategoryRoots never changes
    // its label.
    tree.Append(project, QStringLiteral("USR.BIN"), NodeKind::kUsrBinRoot, NodeImage::kUsrBinRoot);
    // NodeImageOf is called without hasPassword here, so the lock starts with the open image.
    AppendCategoryRoot(tree, project, CategoryRoot::UsbLock); // a new project has no password

    // Only these six nodes start expanded; the variable subroots stay collapsed.
    for (CTreeNode* node : {project, pages, icons, backgrounds, animations, variables})
        tree.SetExpanded(node, true);
}

void RelabelCategoryRoots(CResourceTree& tree)
{
    // A root without a recorded handle is skipped.
    for (const CategoryRootInfo& info : CategoryRoots()) {
        if (CTreeNode* node = tree.RootHandle(info.root))
            tree.SetLabel(node, info.Label());
    }
}

void SetProjectRootLabel(CResourceTree& tree, const QString& projectName)
{
    if (CTreeNode* root = tree.FirstRoot())
        tree.SetLabel(root, projectName);
}
