#pragma once
// A thin item model over a PropGrid for the view: column 0 the label, column 1 the value. An
// index points at its row; any change of the grid's structure resets the model, so the view
// holds no index across it.
#include <QAbstractItemModel>
#include <QPointer>

#include "properties/PropGrid.h"

class PropGridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // Roles beyond Qt's own.
    enum Role { ItemRole = Qt::UserRole + 1, ModifiedRole, ColourRole, KindRole };

    explicit PropGridModel(QObject* parent = nullptr);

    void setGrid(PropGrid* grid);
    PropGrid* grid() const { return m_grid; }

    // The column titles, for a view that shows its header; none by default.
    void setHeaderTitles(const QString& label, const QString& value);

    static PropItem* itemAt(const QModelIndex& index);
    QModelIndex indexOf(PropItem* item, int column = 0) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // The grid's rows were rebuilt (the view re-applies the groups' expansion).
    void rowsRebuilt();

private:
    void onChanged(PropItem* item);
    void onAboutToChange();
    void onStructureChanged();

    QPointer<PropGrid> m_grid;
    int m_resetDepth = 0;
    QString m_headerTitles[2];
};
