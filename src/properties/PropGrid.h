#pragma once
// One property grid of the pane: groups of rows in build order, addressed by position. Program
// changes of rows never notify; only a user's commit of a different value emits
// propertyChanged, once, after the value is stored. The handler may change anything in the
// grid, even remove the committed row or its group.
#include <QObject>
#include <QVariant>

#include <memory>

#include "properties/PropItem.h"

class PropGrid : public QObject {
    Q_OBJECT
public:
    explicit PropGrid(QObject* parent = nullptr);
    ~PropGrid() override;

    int groupCount() const { return m_root->subCount(); }
    // Null for a position outside the groups.
    PropItem* group(int g) const { return m_root->sub(g); }
    PropItem* addGroup(std::unique_ptr<PropItem> group);
    // The invisible parent of the top-level groups.
    PropItem* root() const { return m_root.get(); }
    void clear();

    // Values that differ from the built ones are drawn bold.
    bool markModified() const { return m_markModified; }
    void setMarkModified(bool on) { m_markModified = on; }

    // A user's edit of a row. Nothing happens for a group, a disabled row, a value of the
    // wrong kind or a value equal to the stored one; otherwise the value is stored and
    // propertyChanged is emitted. Returns whether it was emitted.
    bool commitFromUser(PropItem* item, const QVariant& value);

    // Whether the item is a row of this grid now (not removed meanwhile).
    bool contains(const PropItem* item) const;

Q_SIGNALS:
    // A user's edit, after the value is stored. Synchronous.
    void propertyChanged(PropItem* item);
    // A row's value, label, options or state changed (for views).
    void changed(PropItem* item);
    // Rows are about to be added or removed under a parent, and were (for views).
    void structureAboutToChange(PropItem* parent);
    void structureChanged(PropItem* parent);

private:
    friend class PropItem;
    std::unique_ptr<PropItem> m_root;
    bool m_markModified = true;
};
