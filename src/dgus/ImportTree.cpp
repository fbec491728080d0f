/*
 * Builds the project-tree file of an imported project. BuildImportTree starts from the default
 * tree for the project's name and appends one leaf per page, background, icon, animation package
 * and 16-bit VP under the matching category root. WriteImportTree builds on a local tree and
 * writes a snapshot of it.
 */
#include "dgus/ImportTree.h"

#include "common/Multilingual.h"
#include "project/ProjectManager.h"
#include "resources/DefaultTree.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"
#include "resources/TreeFile.h"

namespace {

constexpr int kLinearAddresses = 2;

void AppendItem(CResourceTree& tree, CategoryRoot root, const QString& label, int kind)
{
    // Each item's image is chosen from its node kind.
    tree.Append(tree.RootHandle(root), label, kind, NodeImageOf(kind));
}

void AppendEntries(CResourceTree& tree, CategoryRoot root, const CTable& table, int kind)
{
    // Empty slots in a table are skipped, so the tree keeps table order without gaps.
    for (const auto& entry : table.Entries())
        if (entry)
            AppendItem(tree, root, entry->name, kind);
}

} // namespace

void BuildImportTree(CResourceTree& tree, const CProjectManager& project, const QStringList& animationPackages)
{
    CResourceTree::BulkChange bulk(tree);
    // The default tree comes first, so every category root exists before RootHandle is asked for
    // it.
    BuildDefaultTree(tree, project.projectName);
    AppendEntries(tree, CategoryRoot::Pages, project.pagesTable.Pages(), NodeKind::kPage);
    AppendEntries(tree, CategoryRoot::BackgroundImages, project.backgroundTable.pictures, NodeKind::kBackground);
    AppendEntries(tree, CategoryRoot::Icons, project.iconTable.pictures, NodeKind::kIcon);
    for (const QString& package : animationPackages)
        AppendItem(tree, CategoryRoot::Animations, package, NodeKind::kAnimation);
    // Unlike the table entries, the VP entries are used without a null check.
    for (const auto& vp : project.addressTable.N16Addresses())
        AppendItem(tree, CategoryRoot::N16, vp->text, NodeKind::kN16Vp);
}

bool WriteImportTree(const CProjectManager& project, const QStringList& animationPackages, const QString& path)
{
    // The tree is local, so building it touches no tree shown in the UI.
    CResourceTree tree;
    BuildImportTree(tree, project, animationPackages);
    // The category roots carry their labels in the UI language; the file stores them in English.
    return WriteTreeFile(TreeFileSnapshot(tree, CMultilingual::CurrentLanguage(), kLinearAddresses), path);
}
