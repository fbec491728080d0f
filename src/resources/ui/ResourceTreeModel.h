#pragma once
// The item model the tree view shows: a thin adapter over the resource tree's nodes, which it
// follows through the tree's observer. Label, node image, bold root and node kind (UserRole).
#include <QAbstractItemModel>
#include <QIcon>

#include <array>

#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"

class CResourceTreeModel : public QAbstractItemModel, private ITreeObserver {
    Q_OBJECT
public:
    static constexpr int kKindRole = Qt::UserRole;

    explicit CResourceTreeModel(CResourceTree& tree, QObject* parent = nullptr);
    ~CResourceTreeModel() override;

    QModelIndex IndexOf(const CTreeNode* node) const;
    CTreeNode* NodeAt(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // A node's expanded state changed in the tree (also after a reset, for every node).
    void ExpandedChanged(const QModelIndex& index, bool expanded);
    void TreeSelectionChanged(const QModelIndex& index);
    void TreeWasReset();

private:
    void TreeAboutToReset() override;
    void TreeReset() override;
    void NodeAboutToBeInserted(CTreeNode* parent, int row) override;
    void NodeInserted(CTreeNode* node) override;
    void NodeAboutToBeRemoved(CTreeNode* node) override;
    void NodeRemoved() override;
    void NodeChanged(CTreeNode* node) override;
    void SelectionChanged(CTreeNode* node) override;

    CResourceTree& m_tree;
    std::array<QIcon, NodeImage::kCount> m_icons;
};
