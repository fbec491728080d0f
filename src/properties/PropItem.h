#pragma once
// One row of a property grid: a group or a value row. A row's value kind is fixed when it is
// made; loaders and appliers change its value, options, spin range, enabling and label, and
// never notify. Rows are addressed by position (group, then index in the group).
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

class PropGrid;

enum class PropKind { Group, Text, Int, Colour };

class PropItem {
public:
    // The automatic colour of a colour row ("Default").
    static constexpr std::uint32_t kAutoColour = 0xFFFFFFFF;

    static std::unique_ptr<PropItem> MakeGroup(const QString& name, int key = 0);
    static std::unique_ptr<PropItem> MakeText(const QString& name, const QString& value, int key = 0);
    static std::unique_ptr<PropItem> MakeInt(const QString& name, int value, int key = 0);
    static std::unique_ptr<PropItem> MakeColour(const QString& name, std::uint32_t colour, int key = 0);

    PropItem(PropKind kind, const QString& name, QVariant value, int key);
    ~PropItem();
    PropItem(const PropItem&) = delete;
    PropItem& operator=(const PropItem&) = delete;

    PropKind kind() const { return m_kind; }
    bool isGroup() const { return m_kind == PropKind::Group; }
    int key() const { return m_key; }

    // ---- tree ----
    PropItem* parent() const { return m_parent; }
    PropGrid* grid() const { return m_grid; }
    int subCount() const { return int(m_subs.size()); }
    // Null for a position outside the row list.
    PropItem* sub(int i) const;
    // The row's position under its parent (or in the grid for a top-level group).
    int indexInParent() const;
    PropItem* addSub(std::unique_ptr<PropItem> item);
    void removeSub(int i);
    void clearSubs();

    // ---- label ----
    QString name() const { return m_name; }
    void setName(const QString& name);

    // ---- value (programmatic: never notifies) ----
    QVariant value() const { return m_value; }
    QString text() const;
    int integer() const;
    std::uint32_t colour() const;
    void setText(const QString& text);
    void setInt(int value);
    void setColour(std::uint32_t colour);
    // The value as the grid shows it (a colour row: blank for the automatic colour).
    QString displayText() const;
    // Whether the value differs from the one the row was built with.
    bool isModified() const { return m_value != m_original; }

    // ---- options ----
    QStringList options() const { return m_options; }
    void clearOptions();
    // Adds the option unless it is there already.
    void addOption(const QString& option);
    bool allowEdit() const { return m_allowEdit; }
    void setAllowEdit(bool allow);

    // ---- spin: the range bounds only the buttons; a typed value outside it is kept ----
    bool hasSpin() const { return m_spin; }
    int spinLow() const { return m_spinLow; }
    int spinHigh() const { return m_spinHigh; }
    void setSpin(bool on, int low, int high);

    // ---- state ----
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    // ---- colour rows ----
    void setColourButtons(const QString& otherLabel, const QString& autoLabel, std::uint32_t autoColour);
    QString otherLabel() const { return m_otherLabel; }
    QString autoLabel() const { return m_autoLabel; }
    // The colour drawn for the automatic value.
    std::uint32_t autoColour() const { return m_autoColour; }

    // Kept for every row, never shown.
    QString description;

private:
    friend class PropGrid;
    void attach(PropItem* parent, PropGrid* grid);
    void setValue(const QVariant& value);
    void notifyChanged();
    void notifyStructure();

    PropKind m_kind;
    int m_key = 0;
    QString m_name;
    QVariant m_value;
    QVariant m_original;
    QStringList m_options;
    bool m_allowEdit = true;
    bool m_spin = false;
    int m_spinLow = 0;
    int m_spinHigh = 0;
    bool m_enabled = true;
    bool m_expanded = true;
    QString m_otherLabel;
    QString m_autoLabel;
    std::uint32_t m_autoColour = 0;
    PropItem* m_parent = nullptr;
    PropGrid* m_grid = nullptr;
    std::vector<std::unique_ptr<PropItem>> m_subs;
};

// The text of a colour row's value: red, green and blue in hexadecimal ("ff0000"); blank for
// the automatic colour.
QString ColourValueText(std::uint32_t colour);

// The spin buttons: a step from a value that stays inside [low, high] (a value outside the
// range steps to the nearer bound), and whether a button can step at all. An empty range
// (high below low) enables neither button.
int SpinStepped(int value, int steps, int low, int high);
bool SpinCanStepUp(int value, int low, int high);
bool SpinCanStepDown(int value, int low, int high);
