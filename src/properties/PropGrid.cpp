/*
 * Holds a grid's rows under an invisible root group and turns a user's edit into a stored value
 * plus one propertyChanged signal. The root is attached to the grid at construction, so rows added
 * under it learn the grid and can report through it. commitFromUser first checks that the row
 * still belongs to the grid, then converts the value to the row's kind, and stores and emits only
 * for an enabled value row whose value really changes.
 */
#include "properties/PropGrid.h"

PropGrid::PropGrid(QObject* parent)
    : QObject(parent), m_root(PropItem::MakeGroup(QString()))
{
    m_root->attach(nullptr, this);
}

PropGrid::~PropGrid()
{
    // Rows going with the grid tell nobody.
    m_root->m_grid = nullptr;
    // Only the root is detached, and its rows keep their grid pointer, so blocking signals is what
    // silences them while m_root is destroyed.
    blockSignals(true);
}

PropItem* PropGrid::addGroup(std::unique_ptr<PropItem> group)
{
    return m_root->addSub(std::move(group));
}

void PropGrid::clear()
{
    m_root->clearSubs();
}

namespace {

// Searches depth first through every level, so a pointer to a removed row, however deep, is
// reported as absent before anything dereferences it.
bool Contains(const PropItem* parent, const PropItem* item)
{
    for (int i = 0; i < parent->subCount(); ++i) {
        const PropItem* s = parent->sub(i);
        if (s == item || Contains(s, item))
            return true;
    }
    return false;
}

// The value in the row's kind; an invalid variant when it has none.
QVariant InKind(PropKind kind, const QVariant& value)
{
    bool ok = true;
    switch (kind) {
    case PropKind::Text:
        return value.toString();
    case PropKind::Int: {
        const int v = value.toInt(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case PropKind::Colour: {
        const uint v = value.toUInt(&ok);
        if (ok)
            return QVariant(v);
        // A signed value wraps to unsigned, so -1 becomes 0xFFFFFFFF, the automatic colour.
        const int signedValue = value.toInt(&ok); // -1: automatic
        return ok ? QVariant(uint(signedValue)) : QVariant();
    }
    case PropKind::Group:
        break;
    }
    return QVariant();
}

} // namespace

bool PropGrid::contains(const PropItem* item) const
{
    return item && Contains(m_root.get(), item);
}

bool PropGrid::commitFromUser(PropItem* item, const QVariant& value)
{
    // The membership test comes first, so a stale row pointer is never read.
    if (!contains(item) || item->isGroup() || !item->isEnabled())
        return false;
    const QVariant stored = InKind(item->kind(), value);
    if (!stored.isValid() || stored == item->value())
        return false;
    item->setValue(stored);
    Q_EMIT propertyChanged(item);
    return true;
}
