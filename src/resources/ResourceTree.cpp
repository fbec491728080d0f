/*
 * Keeps the resource tree's structure consistent while telling the optional observer about each
 * change. Every node stores its parent and its row, so inserts and removals renumber the siblings
 * from the changed row onward. Each parent also keeps a bound on its children's labels that lets a
 * sorted insert append without a scan. Removal first drops the selection and any root handle
 * inside the subtree, then notifies, then erases the owning pointer. While a BulkChange lives,
 * Observer() returns null; the outermost guard then reports one reset and the current selection.
 */
#include "resources/ResourceTree.h"

#include <algorithm>

CResourceTree::CResourceTree() = default;

CTreeNode* CResourceTree::Insert(CTreeNode* parent, int row, const QString& label, int kind, int image)
{
    // A non-null parent from outside this tree gives null; a null parent means the hidden top
    // node.
    if (parent && !Contains(parent))
        return nullptr;
    CTreeNode* owner = Owner(parent);
    // Row 9 among 3 children becomes 3 (last), and -1 becomes 0 (first).
    row = std::clamp(row, 0, owner->ChildCount());
    // The observer hears the row before the children vector changes.
    if (ITreeObserver* observer = Observer())
        observer->NodeAboutToBeInserted(parent, row);
    auto node = std::make_unique<CTreeNode>(label, kind, image);
    node->m_parent = owner;
    CTreeNode* inserted = node.get();
    owner->m_children.insert(owner->m_children.begin() + row, std::move(node));
    // Rows from the insertion point on have shifted by one and are rewritten.
    Renumber(owner, row);
    RaiseLabelBound(owner, label);
    if (ITreeObserver* observer = Observer())
        observer->NodeInserted(inserted);
    return inserted;
}

CTreeNode* CResourceTree::Append(CTreeNode* parent, const QString& label, int kind, int image)
{
    return Insert(parent, Owner(parent)->ChildCount(), label, kind, image);
}

CTreeNode* CResourceTree::InsertAfter(CTreeNode* parent, CTreeNode* after, const QString& label, int kind, int image)
{
    CTreeNode* owner = Owner(parent);
    int row = 0;
    if (after)
        row = after->m_parent == owner ? after->Row() + 1 : owner->ChildCount();
    return Insert(parent, row, label, kind, image);
}

CTreeNode* CResourceTree::InsertSorted(CTreeNode* parent, const QString& label, int kind, int image)
{
    const CTreeNode* owner = Owner(parent);
    // When the bound sorts at or before the new label, the item is appended without a scan. The
    // bound only rises, so removals can leave it above every remaining label; then the scan below
    // runs and still finds the right row.
    if (!owner->HasChildren() || owner->m_childLabelBound.compare(label, Qt::CaseInsensitive) <= 0)
        return Insert(parent, owner->ChildCount(), label, kind, image);
    int row = 0;
    // Equal labels go after the existing ones: inserting "b" among "a", "B", "c" lands before "c".
    while (row < owner->ChildCount() && owner->Child(row)->Label().compare(label, Qt::CaseInsensitive) <= 0)
        ++row;
    return Insert(parent, row, label, kind, image);
}

void CResourceTree::Renumber(CTreeNode* owner, int from)
{
    for (size_t row = size_t(from); row < owner->m_children.size(); ++row)
        owner->m_children[row]->m_row = int(row);
}

void CResourceTree::RaiseLabelBound(CTreeNode* owner, const QString& label)
{
    // A lone child sets the bound outright, dropping a stale bound left by removed children;
    // otherwise the bound only rises.
    if (owner->m_children.size() == 1 || owner->m_childLabelBound.compare(label, Qt::CaseInsensitive) < 0)
        owner->m_childLabelBound = label;
}

void CResourceTree::ForgetWithin(const CTreeNode* node)
{
    // Handles and the selection are cleared while the subtree still exists, so none of them
    // outlives it.
    for (CTreeNode*& handle : m_roots) {
        if (handle && handle->IsWithin(node))
            handle = nullptr;
    }
    if (m_selected && m_selected->IsWithin(node)) {
        m_selected = nullptr;
        if (ITreeObserver* observer = Observer())
            observer->SelectionChanged(nullptr);
    }
}

void CResourceTree::Remove(CTreeNode* node)
{
    if (!Contains(node))
        return;
    // Must come before the erase, while IsWithin can still walk the subtree.
    ForgetWithin(node);
    if (ITreeObserver* observer = Observer())
        observer->NodeAboutToBeRemoved(node);
    CTreeNode* owner = node->m_parent;
    // Row() serves directly as the vector index, which depends on Renumber keeping rows exact.
    const int row = node->Row();
    owner->m_children.erase(owner->m_children.begin() + row);
    Renumber(owner, row);
    if (ITreeObserver* observer = Observer())
        observer->NodeRemoved();
}

void CResourceTree::RemoveAll()
{
    // The observer sees one reset. The selection change is reported when the outermost guard ends.
    BulkChange bulk(*this);
    ForgetRoots();
    m_selected = nullptr;
    m_top.m_children.clear();
    m_top.m_childLabelBound.clear();
}

template <typename T>
bool CResourceTree::ChangeField(CTreeNode* node, T CTreeNode::*field, const T& value)
{
    // Setting the same value writes nothing and notifies nobody.
    if (!Contains(node) || node->*field == value)
        return false;
    node->*field = value;
    if (ITreeObserver* observer = Observer())
        observer->NodeChanged(node);
    return true;
}

void CResourceTree::SetLabel(CTreeNode* node, const QString& label)
{
    // Only a real change raises the parent's bound; renaming to a smaller label leaves the bound
    // where it was.
    if (ChangeField(node, &CTreeNode::m_label, label))
        RaiseLabelBound(node->m_parent, label);
}

void CResourceTree::SetImage(CTreeNode* node, int image)
{
    ChangeField(node, &CTreeNode::m_image, image);
}

void CResourceTree::SetBold(CTreeNode* node, bool bold)
{
    ChangeField(node, &CTreeNode::m_bold, bold);
}

void CResourceTree::SetExpanded(CTreeNode* node, bool expanded)
{
    ChangeField(node, &CTreeNode::m_expanded, expanded);
}

void CResourceTree::Select(CTreeNode* node)
{
    // A node from another tree is ignored; null is allowed and clears the selection.
    if (node && !Contains(node))
        return;
    if (m_selected == node)
        return;
    m_selected = node;
    if (ITreeObserver* observer = Observer())
        observer->SelectionChanged(node);
}

void CResourceTree::RecordRoot(CTreeNode* node)
{
    if (!Contains(node))
        return;
    // Kinds that are no category root are ignored. A later root of the same category replaces the
    // earlier handle.
    if (const auto root = CategoryRootOfKind(node->Kind()))
        m_roots[size_t(*root)] = node;
}

void CResourceTree::ForgetRoots()
{
    m_roots.fill(nullptr);
}

CResourceTree::BulkChange::BulkChange(CResourceTree& tree) : m_tree(tree)
{
    // The depth is counted even without an observer, so nested guards balance; only the outermost
    // one announces the reset.
    if (m_tree.m_bulkDepth++ == 0 && m_tree.m_observer)
        m_tree.m_observer->TreeAboutToReset();
}

CResourceTree::BulkChange::~BulkChange()
{
    if (--m_tree.m_bulkDepth == 0 && m_tree.m_observer) {
        m_tree.m_observer->TreeReset();
        // Reported after the reset, so a view can restore the selection on the rebuilt items.
        m_tree.m_observer->SelectionChanged(m_tree.m_selected);
    }
}
