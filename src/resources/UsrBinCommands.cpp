/*
 * Adds and deletes user bin files through the resource tree, keeping the project's user bin table
 * and the nodes under its root in step. Adding has the table take each chosen file and appends a
 * node carrying the label the table returns. Deleting removes the table entry first, places the
 * remaining files anew, drops the node and rewrites the sibling labels from the table's records.
 * Both mark the project modified only when the table changed.
 */
#include "resources/UsrBinCommands.h"

#include "project/ProjectManager.h"
#include "project/UsrBinTable.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"
#include "resources/TreeCommands.h"
#include "resources/TreeFileDialogs.h"
#include "resources/TreeNode.h"

namespace {

QString FileNameOfLabel(const QString& label)
{
    // Skips the label's leading address part; RelabelUsrBinItems matches the rest against the
    // record names.
    return label.mid(CUsrBinTable::kAddressPartLength);
}

} // namespace

void AddUsrBinFiles(CResourceTree& tree, CTreeNode& root, const QStringList& paths, const TreeCommandContext& context)
{
    // The project is dereferenced without a check, so an open project is required. A file only
    // reaches the tree when the table returned a non-empty label for it.
    CProjectManager& project = *context.project;
    const QString folder = project.GetUsrBinPath();
    for (const QString& path : paths) {
        const QString label = project.usrBinTable.AddFile(path, folder);
        if (label.isEmpty())
            continue;
        CTreeNode* node = tree.Append(&root, label, NodeKind::kUsrBinFile, NodeImageOf(NodeKind::kUsrBinFile));
        tree.SetExpanded(&root, true);
        tree.Select(node);
        project.modified = 1;
    }
}

void AddUsrBinFileCommand(CResourceTree& tree, CTreeNode& root, const TreeCommandContext& context)
{
    if (root.Kind() != NodeKind::kUsrBinRoot || !context.fileDialogs)
        return;
    const QStringList paths = context.fileDialogs->ChooseUsrBinFiles();
    AddUsrBinFiles(tree, root, paths, context);
}

void DeleteUsrBinFileCommand(CResourceTree& tree, CTreeNode& file, const TreeCommandContext& context)
{
    if (file.Kind() != NodeKind::kUsrBinFile)
        return;
    CProjectManager& project = *context.project;
    CUsrBinTable& table = project.usrBinTable;
    const QString folder = project.GetUsrBinPath();
    // The list loses the file even when its copy is gone already; what counts is the list.
    const size_t filesBefore = table.Files().size();
    if (!file.Label().isEmpty())
        table.RemoveFile(file.Label(), folder);
    const bool listChanged = table.Files().size() != filesBefore;
    if (listChanged)
        table.UpdateAddresses(folder);
    // The parent is read before the node is removed. A top-level file node has no Parent(), so its
    // siblings are not relabelled.
    CTreeNode* parent = file.Parent();
    tree.Remove(&file);
    if (!listChanged)
        return;
    if (parent)
        RelabelUsrBinItems(tree, *parent, table);
    project.modified = 1;
}

void RelabelUsrBinItems(CResourceTree& tree, CTreeNode& parent, const CUsrBinTable& table)
{
    for (const auto& child : parent.Children()) {
        const QString name = FileNameOfLabel(child->Label());
        // Each child is matched against the records one by one, and the first record with the same
        // name sets its label.
        for (const __USR_BIN_INFO& record : table.Files()) {
            if (record.name == name) {
                tree.SetLabel(child.get(), CUsrBinTable::Label(record));
                break;
            }
        }
    }
}

void RegisterUsrBinCommands(CTreeCommands& commands, const TreeCommandContext& context)
{
    // The lambdas capture a pointer, not a copy, so the commands see later changes to the context.
    const TreeCommandContext* c = &context;
    commands.Register(TreeCommand::kAddUsrBinFile,
                      [c](CResourceTree& tree, CTreeNode& node) { AddUsrBinFileCommand(tree, node, *c); });
    commands.Register(TreeCommand::kDeleteUsrBinFile,
                      [c](CResourceTree& tree, CTreeNode& node) { DeleteUsrBinFileCommand(tree, node, *c); });
}
