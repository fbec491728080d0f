#pragma once
// The project-tree file: "<project name>.xml" beside the project file. Root element "Project",
// one nested "TNode" element per tree item with the attributes "name" (the label) and "type" (the
// node kind in decimal), in that order; no text, no declaration.
//
// The file stores category roots under their English labels and VP items in the linear form,
// whatever the UI language and the address display mode. The reader rebuilds the tree from it
// and repairs the trees of older projects.
#include <QString>

#include <vector>

class CResourceTree;
class CPagesTable;

// One item as the file stores it.
struct TreeFileNode {
    QString name;
    int type = 0;
    std::vector<TreeFileNode> children;
};

// What a save writes, taken from the tree on the UI thread: the root items and their subtrees
// with the stored labels. Empty for the no-project tree (a single root without children) and
// an empty tree.
std::vector<TreeFileNode> TreeFileSnapshot(const CResourceTree& tree, int uiLanguage, int addressDisplayMode);

// Writes the snapshot to path (any thread), through a temporary file: false when it could not
// be written, and the old file is then left whole. An empty snapshot writes nothing and is no
// error.
bool WriteTreeFile(const std::vector<TreeFileNode>& roots, const QString& path);

// The bytes WriteTreeFile writes.
QByteArray TreeFileBytes(const std::vector<TreeFileNode>& roots);

// What the reader needs of the open project.
struct TreeLoadContext {
    int uiLanguage = 0;
    // The format version the project file had before it was upgraded: 316 or lower adds the
    // timers and the system registers.
    int preUpgradeVersion = 0;
    bool hasPassword = false;     // chooses the USB lock's image
    QString pagesFolder;          // where page files lie
    CPagesTable* pages = nullptr; // pages whose file is missing are dropped from it
};

// Replaces the tree by the file's tree. A missing or unparsable file, or one without a usable
// first node, leaves the tree as it was and writes an ERROR line naming the file; false then.
// Nodes that are not elements are ignored; a node without two attributes or whose second
// attribute is not a decimal number is skipped with its subtree.
bool LoadTreeFromXml(CResourceTree& tree, const QString& path, const TreeLoadContext& context);

// The label under which a read node is shown: a category root's label in Chinese when the UI is
// Chinese, otherwise the label as read.
QString LoadedNodeLabel(const QString& label, int kind, int uiLanguage);
