/*
 * Presents a PropGrid as a two-column tree: label in column 0, value in column 1. Each index
 * carries its PropItem pointer. Top-level rows are the root's groups, and the root itself has no
 * index. Structure changes arrive as structureAboutToChange/structureChanged pairs, which may
 * nest. m_resetDepth counts them, so they produce one model reset, and while it is positive index
 * and rowCount answer empty. rowsRebuilt follows every completed reset.
 */
#include "properties/ui/PropGridModel.h"

#include <QColor>
#include <QFont>

#include "properties/PropGrid.h"

PropGridModel::PropGridModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

void PropGridModel::setGrid(PropGrid* grid)
{
    // The swap happens inside a reset, and the old grid is disconnected so its signals stop
    // reaching this model.
    beginResetModel();
    if (m_grid)
        disconnect(m_grid, nullptr, this, nullptr);
    m_grid = grid;
    if (grid) {
        connect(grid, &PropGrid::changed, this, &PropGridModel::onChanged);
        connect(grid, &PropGrid::structureAboutToChange, this, &PropGridModel::onAboutToChange);
        connect(grid, &PropGrid::structureChanged, this, &PropGridModel::onStructureChanged);
    }
    endResetModel();
    Q_EMIT rowsRebuilt();
}

void PropGridModel::setHeaderTitles(const QString& label, const QString& value)
{
    m_headerTitles[0] = label;
    m_headerTitles[1] = value;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, 1);
}

QVariant PropGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && (section == 0 || section == 1))
        return m_headerTitles[section];
    return QAbstractItemModel::headerData(section, orientation, role);
}

PropItem* PropGridModel::itemAt(const QModelIndex& index)
{
    return index.isValid() ? static_cast<PropItem*>(index.internalPointer()) : nullptr;
}

QModelIndex PropGridModel::indexOf(PropItem* item, int column) const
{
    // The root and any item during a reset get an invalid index.
    if (!item || !m_grid || item == m_grid->root() || m_resetDepth > 0)
        return QModelIndex();
    return createIndex(item->indexInParent(), column, item);
}

QModelIndex PropGridModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!m_grid || m_resetDepth > 0 || column < 0 || column > 1)
        return QModelIndex();
    // An invalid parent means the root's children.
    const PropItem* owner = parent.isValid() ? itemAt(parent) : m_grid->root();
    PropItem* item = owner ? owner->sub(row) : nullptr;
    // A null from sub gives an invalid index.
    return item ? createIndex(row, column, item) : QModelIndex();
}

QModelIndex PropGridModel::parent(const QModelIndex& child) const
{
    PropItem* item = itemAt(child);
    if (!item || !m_grid)
        return QModelIndex();
    // Items directly under the root get an invalid parent, because indexOf refuses the root.
    return indexOf(item->parent());
}

int PropGridModel::rowCount(const QModelIndex& parent) const
{
    if (!m_grid || m_resetDepth > 0)
        return 0;
    // The top level counts groupCount rather than the root's subCount.
    if (!parent.isValid())
        return m_grid->groupCount();
    // Only column 0 has children.
    if (parent.column() != 0)
        return 0;
    const PropItem* item = itemAt(parent);
    return item ? item->subCount() : 0;
}

int PropGridModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant PropGridModel::data(const QModelIndex& index, int role) const
{
    const PropItem* item = itemAt(index);
    if (!item)
        return QVariant();
    const bool valueColumn = index.column() == 1;
    switch (role) {
    case Qt::DisplayRole:
        if (!valueColumn)
            return item->name();
        return item->isGroup() ? QVariant() : QVariant(item->displayText());
    case Qt::EditRole:
        return valueColumn ? item->value() : QVariant();
    case ModifiedRole:
        // True only in the value column of a non-group row, and only when the grid has
        // markModified on.
        return valueColumn && m_grid && m_grid->markModified() && !item->isGroup() && item->isModified();
    case ColourRole:
        return item->kind() == PropKind::Colour ? QVariant(uint(item->colour())) : QVariant();
    case KindRole:
        return int(item->kind());
    case ItemRole:
        return QVariant::fromValue(static_cast<void*>(const_cast<PropItem*>(item)));
    case Qt::ToolTipRole:
        return item->description.isEmpty() ? QVariant() : QVariant(item->description);
    default:
        return QVariant();
    }
}

Qt::ItemFlags PropGridModel::flags(const QModelIndex& index) const
{
    const PropItem* item = itemAt(index);
    if (!item)
        return Qt::NoItemFlags;
    if (item->isGroup())
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Disabled rows get no flags, so they cannot even be selected.
    if (!item->isEnabled())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 1)
        f |= Qt::ItemIsEditable;
    return f;
}

void PropGridModel::onChanged(PropItem* item)
{
    // Changes during a reset are dropped; endResetModel refreshes everything.
    if (m_resetDepth > 0)
        return;
    const QModelIndex left = indexOf(item, 0);
    if (left.isValid())
        Q_EMIT dataChanged(left, indexOf(item, 1));
}

void PropGridModel::onAboutToChange()
{
    // Only the outermost structureAboutToChange begins the reset.
    if (m_resetDepth++ == 0)
        beginResetModel();
}

void PropGridModel::onStructureChanged()
{
    // A structureChanged with no pending begin is ignored; only the last matching one ends the
    // reset.
    if (m_resetDepth == 0 || --m_resetDepth > 0)
        return;
    endResetModel();
    Q_EMIT rowsRebuilt();
}
