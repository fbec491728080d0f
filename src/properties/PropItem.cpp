/*
 * Builds grid rows, keeps the row tree and holds each row's value, options and state. A row learns
 * its parent and grid only through attach, which addSub runs over the whole added subtree. Visible
 * changes are reported through the owning grid's changed signal, and tree edits are bracketed by
 * structureAboutToChange and structureChanged. No setter here emits propertyChanged; only
 * PropGrid::commitFromUser does. The file also holds the text of colour values and the spin-button
 * arithmetic.
 */
#include "properties/PropItem.h"

#include <algorithm>

#include "properties/PropGrid.h"

std::unique_ptr<PropItem> PropItem::MakeGroup(const QString& name, int key)
{
    return std::make_unique<PropItem>(PropKind::Group, name, QVariant(), key);
}

std::unique_ptr<PropItem> PropItem::MakeText(const QString& name, const QString& value, int key)
{
    return std::make_unique<PropItem>(PropKind::Text, name, QVariant(value), key);
}

std::unique_ptr<PropItem> PropItem::MakeInt(const QString& name, int value, int key)
{
    return std::make_unique<PropItem>(PropKind::Int, name, QVariant(value), key);
}

std::unique_ptr<PropItem> PropItem::MakeColour(const QString& name, std::uint32_t colour, int key)
{
    return std::make_unique<PropItem>(PropKind::Colour, name, QVariant(uint(colour)), key);
}

// The initialisation order follows the declaration order: m_value copies the value before
// m_original takes it by move, so reordering those members would leave m_value empty.
PropItem::PropItem(PropKind kind, const QString& name, QVariant value, int key)
    : m_kind(kind), m_key(key), m_name(name), m_value(value), m_original(std::move(value))
{
}

PropItem::~PropItem() = default;

// ---- tree ----

PropItem* PropItem::sub(int i) const
{
    return i >= 0 && i < subCount() ? m_subs[size_t(i)].get() : nullptr;
}

int PropItem::indexInParent() const
{
    if (!m_parent)
        return 0;
    const auto& list = m_parent->m_subs;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& s) { return s.get() == this; });
    return int(it - list.begin());
}

void PropItem::attach(PropItem* parent, PropGrid* grid)
{
    m_parent = parent;
    m_grid = grid;
    for (const auto& s : m_subs)
        s->attach(this, grid);
}

// The subtree is attached before it enters the list, so each of its rows already carries this
// row's grid. A row added under a parent that has no grid gets a null grid and emits nothing.
PropItem* PropItem::addSub(std::unique_ptr<PropItem> item)
{
    if (!item)
        return nullptr;
    if (m_grid)
        Q_EMIT m_grid->structureAboutToChange(this);
    PropItem* added = item.get();
    added->attach(this, m_grid);
    m_subs.push_back(std::move(item));
    notifyStructure();
    return added;
}

void PropItem::removeSub(int i)
{
    if (i < 0 || i >= subCount())
        return;
    if (m_grid)
        Q_EMIT m_grid->structureAboutToChange(this);
    // Taken out first, so that nothing reaches the row through the tree while it goes.
    std::unique_ptr<PropItem> removed = std::move(m_subs[size_t(i)]);
    m_subs.erase(m_subs.begin() + i);
    // Destroyed explicitly, so the row and its subtree are gone before structureChanged reaches
    // the views.
    removed.reset();
    notifyStructure();
}

void PropItem::clearSubs()
{
    if (m_subs.empty())
        return;
    if (m_grid)
        Q_EMIT m_grid->structureAboutToChange(this);
    std::vector<std::unique_ptr<PropItem>> removed;
    // Swapped out first, so m_subs is already empty while the old rows are destroyed.
    removed.swap(m_subs);
    removed.clear();
    notifyStructure();
}

void PropItem::notifyChanged()
{
    if (m_grid)
        Q_EMIT m_grid->changed(this);
}

void PropItem::notifyStructure()
{
    if (m_grid)
        Q_EMIT m_grid->structureChanged(this);
}

// ---- label and value ----

void PropItem::setName(const QString& name)
{
    if (m_name == name)
        return;
    m_name = name;
    notifyChanged();
}

QString PropItem::text() const
{
    return m_kind == PropKind::Text ? m_value.toString() : displayText();
}

int PropItem::integer() const
{
    return m_kind == PropKind::Int ? m_value.toInt() : 0;
}

std::uint32_t PropItem::colour() const
{
    return m_kind == PropKind::Colour ? std::uint32_t(m_value.toUInt()) : 0;
}

void PropItem::setValue(const QVariant& value)
{
    // An equal value emits nothing. The typed setters below silently ignore a row of another kind,
    // so setInt on a Text row leaves it unchanged.
    if (m_value == value)
        return;
    m_value = value;
    notifyChanged();
}

void PropItem::setText(const QString& text)
{
    if (m_kind == PropKind::Text)
        setValue(text);
}

void PropItem::setInt(int value)
{
    if (m_kind == PropKind::Int)
        setValue(value);
}

void PropItem::setColour(std::uint32_t colour)
{
    if (m_kind == PropKind::Colour)
        setValue(uint(colour));
}

QString PropItem::displayText() const
{
    switch (m_kind) {
    case PropKind::Text:
        return m_value.toString();
    case PropKind::Int:
        return QString::number(m_value.toInt());
    case PropKind::Colour:
        return ColourValueText(colour());
    case PropKind::Group:
        break;
    }
    return QString();
}

// ---- options, spin, state ----

void PropItem::clearOptions()
{
    if (m_options.isEmpty())
        return;
    m_options.clear();
    notifyChanged();
}

void PropItem::addOption(const QString& option)
{
    // Duplicates are dropped, so refilling a list keeps each option once, in the order it was
    // first added.
    if (m_options.contains(option))
        return;
    m_options.append(option);
    notifyChanged();
}

void PropItem::setAllowEdit(bool allow)
{
    // Like setSpin and setColourButtons, this emits no changed signal.
    m_allowEdit = allow;
}

void PropItem::setSpin(bool on, int low, int high)
{
    m_spin = on;
    m_spinLow = low;
    m_spinHigh = high;
}

void PropItem::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    notifyChanged();
}

void PropItem::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    notifyChanged();
}

void PropItem::setColourButtons(const QString& otherLabel, const QString& autoLabel, std::uint32_t autoColour)
{
    m_otherLabel = otherLabel;
    m_autoLabel = autoLabel;
    m_autoColour = autoColour;
}

QString ColourValueText(std::uint32_t colour)
{
    if (colour == PropItem::kAutoColour)
        return QString();
    // The low byte is red. For example, 0x00336699 gives "996633".
    return QString::asprintf("%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// ---- spin buttons ----

int SpinStepped(int value, int steps, int low, int high)
{
    // An empty range leaves the value as it is. The sum is taken in 64 bits, so INT_MAX plus one
    // cannot overflow. For example, value 250, steps 1, range [0, 100] gives 100; value -5, steps
    // -1 gives 0.
    if (high < low)
        return value;
    const qint64 stepped = qint64(value) + steps;
    return int(std::clamp<qint64>(stepped, low, high));
}

bool SpinCanStepUp(int value, int low, int high)
{
    // A value at or above high cannot step up, even when it is far outside the range.
    return low <= high && value < high;
}

bool SpinCanStepDown(int value, int low, int high)
{
    return low <= high && value > low;
}
