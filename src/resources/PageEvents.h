#pragma once
// The page functions of one page as the "Page Function" dialog edits them, without its widgets:
// the list of functions (add, delete, rename) and the five-row grid of the selected one (ID,
// Call, VP Address, Value, Compile As). Every change goes straight into the page's events and
// marks the project modified. The dialog shows the rows and the grid and passes the user's
// clicks and edits on.
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class CPageEvent;
class CProjectManager;
class CWorkArea;
class PropGrid;
class PropItem;

class PageEvents {
public:
    // At most this many functions a page: ids 0 to 63.
    static constexpr int kMaxEvents = 64;

    struct Row {
        int id = 0;
        QString name;
    };

    // Builds the five rows into the grid (which should be empty), clears them and follows the
    // grid's edits. The page, the project and the grid must outlive this object.
    PageEvents(CWorkArea& page, CProjectManager& project, PropGrid& grid);
    ~PageEvents();
    PageEvents(const PageEvents&) = delete;
    PageEvents& operator=(const PageEvents&) = delete;

    // The operations offered by Call, in their order, as English words ("None" first).
    static const QStringList& CallWords();

    // ---- the list ----
    // One row per event of the page, in list order.
    std::vector<Row> Rows() const;
    // A new event "Function<id>" with the page's next event id, appended to the page: its row,
    // or none when no id below 64 was left (an id of 64 or more is used up all the same).
    std::optional<Row> Add();
    // Removes the event, gives its id back, clears the grid and forgets the current event:
    // false, changing nothing, when the page has no event with that id.
    bool Delete(int eventId);
    // The name cell of the event's row was edited.
    void CommitName(int eventId, const QString& name);

    // ---- the grid ----
    // A row was clicked: its event becomes the current one and is shown. An id the page does
    // not have (or -1, no row selected) clears the grid.
    void Select(int eventId);
    // ID 0, Call and VP Address "None", Value empty; all disabled.
    void ClearProperties();
    // Row names and the Call and Compile As options in the current UI language.
    void Relabel();
    CPageEvent* CurrentEvent() const { return m_current; }

    PropItem* IdRow() const { return m_id; }
    PropItem* CallRow() const { return m_call; }
    PropItem* VpRow() const { return m_vp; }
    PropItem* ValueRow() const { return m_value; }
    PropItem* CompileAsRow() const { return m_compileAs; }

private:
    void LoadEventProperties(const CPageEvent& event);
    // VP Address offers "None" and the VPs the operation works on; the option of the event's VP
    // is shown.
    void FillVpOptions(int operationCode, const QString& eventVp);
    void ShowOnlyNone(PropItem& row);
    void OnPropertyChanged(PropItem* item);
    void CallChanged(CPageEvent& event);
    void VpChanged(CPageEvent& event);
    void ValueChanged(CPageEvent& event);
    CPageEvent* FindEvent(int eventId) const;
    void SetModified();

    CWorkArea& m_page;
    CProjectManager& m_project;
    PropGrid& m_grid;
    CPageEvent* m_current = nullptr;
    PropItem* m_id = nullptr;
    PropItem* m_call = nullptr;
    PropItem* m_vp = nullptr;
    PropItem* m_value = nullptr;
    PropItem* m_compileAs = nullptr;
    QMetaObject::Connection m_edits;
};

// The value range of a number VP kind (16, 32 or 64, as VPTextToTypeCode gives them), as the
// event's minimum and maximum texts; none for other kinds.
struct ValueRange {
    QString minimum;
    QString maximum;
};
std::optional<ValueRange> RangeOfVpKind(int vpKind);
// The minimum and maximum texts kept from the VP an event leaves: for a 16-bit VP a text whose
// number lies outside -32767 to 32766 becomes "-32768" (minimum) or "32767" (maximum); for a
// 32-bit VP a text that reads as either 32-bit limit, or beyond, becomes "-2147483648" (minimum)
// or "2147483647" (maximum). Texts are read as the C library reads a decimal.
void ClampRangeOfFormerVp(int formerVpKind, QString& minimum, QString& maximum);
