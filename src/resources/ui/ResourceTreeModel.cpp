/*
 * Adapts the resource tree to a one-column Qt item model whose indexes carry their CTreeNode as
 * the internal pointer, with rows and parents read live from the tree. The model registers as the
 * tree's observer in the constructor and unregisters in the destructor. It turns each change
 * notice into the matching begin/end reset, insert or remove call so that attached views stay
 * consistent.
 */
#include "resources/ui/ResourceTreeModel.h"

#include <QFont>

#include "resources/ui/TreeImages.h"

CResourceTreeModel::CResourceTreeModel(CResourceTree& tree, QObject* parent) : QAbstractItemModel(parent), m_tree(tree)
{
    for (int index = 0; index < NodeImage::kCount; ++index)
        m_icons[size_t(index)] = TreeIcon(index);
    m_tree.SetObserver(this);
}

CResourceTreeModel::~CResourceTreeModel()
{
    m_tree.SetObserver(nullptr);
}

QModelIndex CResourceTreeModel::IndexOf(const CTreeNode* node) const
{
    // Contains turns a node no longer in the tree into an invalid index, and a null node, such as
    // a top-level node's parent, is the invisible root.
    if (!node || !m_tree.Contains(node))
        return {};
    return createIndex(node->Row(), 0, const_cast<CTreeNode*>(node));
}

CTreeNode* CResourceTreeModel::NodeAt(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<CTreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex CResourceTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    const CTreeNode* owner = NodeAt(parent);
    // An invalid parent stands for the root, whose rows are the tree's top-level nodes.
    const int count = owner ? owner->ChildCount() : m_tree.TopLevelCount();
    if (row >= count)
        return {};
    return createIndex(row, 0, owner ? owner->Child(row) : m_tree.TopLevel(row));
}

QModelIndex CResourceTreeModel::parent(const QModelIndex& child) const
{
    const CTreeNode* node = NodeAt(child);
    return node ? IndexOf(node->Parent()) : QModelIndex();
}

int CResourceTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    const CTreeNode* owner = NodeAt(parent);
    return owner ? owner->ChildCount() : m_tree.TopLevelCount();
}

int CResourceTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant CResourceTreeModel::data(const QModelIndex& index, int role) const
{
    const CTreeNode* node = NodeAt(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return node->Label();
    case Qt::DecorationRole:
        // An image index outside the icon array gives an empty icon instead of reading past the
        // array.
        return node->Image() >= 0 && node->Image() < NodeImage::kCount ? m_icons[size_t(node->Image())] : QIcon();
    case Qt::FontRole:
        if (node->Bold()) {
            QFont font;
            font.setBold(true);
            return font;
        }
        // Non-bold nodes return nothing, so the view's own font applies.
        return {};
    case kKindRole:
        return node->Kind();
    default:
        return {};
    }
}

void CResourceTreeModel::TreeAboutToReset()
{
    beginResetModel();
}

void CResourceTreeModel::TreeReset()
{
    endResetModel();
    Q_EMIT TreeWasReset();
}

void CResourceTreeModel::NodeAboutToBeInserted(CTreeNode* parent, int row)
{
    beginInsertRows(IndexOf(parent), row, row);
}

void CResourceTreeModel::NodeInserted(CTreeNode*)
{
    endInsertRows();
}

void CResourceTreeModel::NodeAboutToBeRemoved(CTreeNode* node)
{
    // Reads the node's parent and row, so the tree must send this while the node is still
    // attached.
    beginRemoveRows(IndexOf(node->Parent()), node->Row(), node->Row());
}

void CResourceTreeModel::NodeRemoved()
{
    endRemoveRows();
}

void CResourceTreeModel::NodeChanged(CTreeNode* node)
{
    const QModelIndex index = IndexOf(node);
    Q_EMIT dataChanged(index, index);
    // Each data change also reports the expanded state, so a view can mirror it; for a node not in
    // the tree both signals carry an invalid index.
    Q_EMIT ExpandedChanged(index, node->Expanded());
}

void CResourceTreeModel::SelectionChanged(CTreeNode* node)
{
    Q_EMIT TreeSelectionChanged(IndexOf(node));
}
