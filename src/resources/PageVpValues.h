#pragma once
// The initial VP values of one page as the "Page Context" dialog edits them, without its
// widgets: the page's entries as rows, the project's VPs of a chosen type, "Use VP", "Delete"
// and the value edited in place. Each row stays bound to the entry it shows, so a VP listed
// twice keeps two independent entries. Every change goes straight into the page's list and
// marks the project modified.
#include <QString>
#include <QStringList>

#include <vector>

class CProjectManager;
class CVPElement;
class CWorkArea;

class PageVpValues {
public:
    // The type choices, in the order of the dialog's combo box.
    enum TypeChoice { kNumber32 = 0, kString = 1, kNumber64 = 2 };

    struct Row {
        QString type;  // the type name of the entry's kind
        QString vp;    // the VP text, as stored
        QString value;
    };

    // The page and the project must outlive this object.
    PageVpValues(CWorkArea& page, CProjectManager& project);
    PageVpValues(const PageVpValues&) = delete;
    PageVpValues& operator=(const PageVpValues&) = delete;

    // The combo box's entries, in the choices' order.
    static QStringList TypeNames();
    // The type name of an entry kind (110, 111, 112); empty for others.
    static QString TypeNameOfKind(int kind);
    // The entry kind of a type choice; -1 for none.
    static int KindOfChoice(int choice);

    // The project's VPs of a type choice, in the VP table's order, as stored.
    QStringList AvailableVps(int choice) const;

    // One row per entry of the page's list, in list order when this object was made, then the
    // rows added since.
    std::vector<Row> Rows() const;
    int RowCount() const { return int(m_rows.size()); }
    // The entry a row shows; none for a row out of range or whose entry is gone.
    const CVPElement* EntryOfRow(int row) const { return EntryOf(row); }

    // A new entry for the VP with the next id of the choice's kind, at the front of the page's
    // list; its row goes to the end. False for a choice without a kind or when the kind's ids
    // are used up.
    bool UseVp(int choice, const QString& vpText);
    // Removes the row's entry from the page and the row. A row whose entry is gone writes
    // "ERROR:Delete VP failed !" and changes nothing; a row out of range does nothing. Whether
    // the row went.
    bool DeleteRow(int row);
    // The row's value cell was edited: its entry takes the text as it is. Whether it did.
    bool CommitValue(int row, const QString& text);

private:
    // The row's entry when it is still in the page's list.
    CVPElement* EntryOf(int row) const;

    CWorkArea& m_page;
    CProjectManager& m_project;
    struct BoundRow {
        const CVPElement* entry;
        Row shown;
    };
    std::vector<BoundRow> m_rows;
};
