#pragma once
// The project resource tree as plain data: the items with their labels, node kinds and images,
// the selected item and the handles of the thirteen category roots. The tree pane is a view of
// it; everything here works without a window and is changed on the UI thread only.
//
// A handle or the selection never points at a deleted item: deleting a node forgets every handle
// into its subtree first.
#include <QString>

#include <array>

#include "resources/NodeKind.h"
#include "resources/TreeNode.h"

// Told about every change, so that a view can follow. A reset stands for any change at all.
class ITreeObserver {
public:
    virtual ~ITreeObserver() = default;
    virtual void TreeAboutToReset() = 0;
    virtual void TreeReset() = 0;
    // parent is null for a top-level item.
    virtual void NodeAboutToBeInserted(CTreeNode* parent, int row) = 0;
    virtual void NodeInserted(CTreeNode* node) = 0;
    virtual void NodeAboutToBeRemoved(CTreeNode* node) = 0;
    virtual void NodeRemoved() = 0;
    // Label, image, bold or expanded state changed.
    virtual void NodeChanged(CTreeNode* node) = 0;
    virtual void SelectionChanged(CTreeNode* node) = 0;
};

class CResourceTree {
public:
    CResourceTree();
    CResourceTree(const CResourceTree&) = delete;
    CResourceTree& operator=(const CResourceTree&) = delete;

    void SetObserver(ITreeObserver* observer) { m_observer = observer; }

    // ---- items ----
    int TopLevelCount() const { return m_top.ChildCount(); }
    CTreeNode* TopLevel(int row) const { return m_top.Child(row); }
    // The first root item, or null for an empty tree.
    CTreeNode* FirstRoot() const { return m_top.HasChildren() ? m_top.Child(0) : nullptr; }
    // Whether the node belongs to this tree.
    bool Contains(const CTreeNode* node) const { return node && node != &m_top && node->IsWithin(&m_top); }

    // Inserts a new item under parent (null: top level) at row (clamped to the children); none
    // when parent is not an item of this tree.
    CTreeNode* Insert(CTreeNode* parent, int row, const QString& label, int kind, int image);
    CTreeNode* Append(CTreeNode* parent, const QString& label, int kind, int image);
    // Inserts right after `after` when it is a child of parent, last when it is another item, and
    // first when after is null.
    CTreeNode* InsertAfter(CTreeNode* parent, CTreeNode* after, const QString& label, int kind, int image);
    // Inserts in label order among the children: before the first child whose label sorts after
    // the new label, compared without regard to case.
    CTreeNode* InsertSorted(CTreeNode* parent, const QString& label, int kind, int image);
    // Deletes the node with its subtree.
    void Remove(CTreeNode* node);
    // Deletes every item and forgets every handle and the selection.
    void RemoveAll();

    void SetLabel(CTreeNode* node, const QString& label);
    void SetImage(CTreeNode* node, int image);
    void SetBold(CTreeNode* node, bool bold);
    void SetExpanded(CTreeNode* node, bool expanded);

    // ---- selection ----
    CTreeNode* Selected() const { return m_selected; }
    void Select(CTreeNode* node);

    // ---- category roots ----
    CTreeNode* RootHandle(CategoryRoot root) const { return m_roots[size_t(root)]; }
    // Records the node as its category's root when its kind is one of the thirteen.
    void RecordRoot(CTreeNode* node);
    void ForgetRoots();

    // Many changes at once: the observer sees one reset instead of single changes. Nests.
    class BulkChange {
    public:
        explicit BulkChange(CResourceTree& tree);
        ~BulkChange();
        BulkChange(const BulkChange&) = delete;
        BulkChange& operator=(const BulkChange&) = delete;

    private:
        CResourceTree& m_tree;
    };

private:
    CTreeNode* Owner(CTreeNode* parent) { return parent ? parent : &m_top; }
    ITreeObserver* Observer() const { return m_bulkDepth == 0 ? m_observer : nullptr; }
    // Sets one field of the node and tells the observer; false when nothing changed.
    template <typename T>
    bool ChangeField(CTreeNode* node, T CTreeNode::*field, const T& value);
    void ForgetWithin(const CTreeNode* node);
    // Gives the children of owner from row `from` on their positions.
    static void Renumber(CTreeNode* owner, int from);
    // Keeps owner's bound on its children's labels above a label one of them takes.
    static void RaiseLabelBound(CTreeNode* owner, const QString& label);

    CTreeNode m_top{QString(), -1, 0};
    CTreeNode* m_selected = nullptr;
    std::array<CTreeNode*, kCategoryRootCount> m_roots{};
    ITreeObserver* m_observer = nullptr;
    int m_bulkDepth = 0;
};
