#pragma once
// One item of the project resource tree: its label, node kind, image, bold and expanded state
// and its children in order. Nodes are owned by their parent; CResourceTree changes them.
#include <QString>

#include <memory>
#include <vector>

class CTreeNode {
public:
    CTreeNode(QString label, int kind, int image) : m_label(std::move(label)), m_kind(kind), m_image(image) {}
    CTreeNode(const CTreeNode&) = delete;
    CTreeNode& operator=(const CTreeNode&) = delete;

    const QString& Label() const { return m_label; }
    int Kind() const { return m_kind; }
    int Image() const { return m_image; }
    bool Bold() const { return m_bold; }
    bool Expanded() const { return m_expanded; }

    // The parent item; null for a top-level item.
    CTreeNode* Parent() const { return m_parent && m_parent->m_parent ? m_parent : nullptr; }
    const std::vector<std::unique_ptr<CTreeNode>>& Children() const { return m_children; }
    bool HasChildren() const { return !m_children.empty(); }
    int ChildCount() const { return int(m_children.size()); }
    CTreeNode* Child(int row) const { return m_children[size_t(row)].get(); }
    // The position among its siblings.
    int Row() const { return m_row; }
    // The first child whose kind is the given one, or null.
    CTreeNode* FirstChildOfKind(int kind) const;
    // Whether this node is the other one or lies below it.
    bool IsWithin(const CTreeNode* ancestor) const;

private:
    friend class CResourceTree;
    QString m_label;
    int m_kind;
    int m_image;
    bool m_bold = false;
    bool m_expanded = false;
    // The tree's invisible top node is the parent of the top-level items; it has no parent.
    CTreeNode* m_parent = nullptr;
    int m_row = 0; // kept up to date by the tree, so that finding a node's index is cheap
    // No child's label sorts after this one (compared without regard to case): a label that
    // does not sort before it goes last in a sorted insert without a walk over the children.
    QString m_childLabelBound;
    std::vector<std::unique_ptr<CTreeNode>> m_children;
};
