#pragma once
#include <QString>

#include <memory>
#include <vector>

#include "project/ArchiveObject.h"
#include "project/VPElement.h"

// The initial VP values of one page. The first list holds the page's entries; the second is
// stored and loaded but never filled.
class CPageVPManager : public CObject {
    DECLARE_ARCHIVE_CLASS(CPageVPManager)
public:
    using List = std::vector<std::unique_ptr<CVPElement>>;

    const List& Entries() const { return m_entries; }
    const List& SecondList() const { return m_second; }

    // Entries added by the user go to the front of the list.
    CVPElement* InsertFront(std::unique_ptr<CVPElement> entry);
    // Removes the first entry whose VP is the one named by vpText; false when none is.
    bool RemoveFirstMatching(const QString& vpText);
    // Removes that very entry; false when it is not in the list.
    bool Remove(const CVPElement* entry);
    // Sets the value of the first entry whose VP is the one named by vpText; 1 done, 0 when no
    // entry names that VP.
    int SetVPValue(const QString& vpText, const QString& value);
    // Empties both lists (the page is reset).
    void Clear();

    // Whether two VP texts name the same VP: their first eight characters (the whole text
    // when shorter) are equal.
    static bool SameVP(const QString& a, const QString& b);

    void Serialize(CArchive& ar) override;

private:
    List::iterator FindFirst(const QString& vpText);

    List m_entries;
    List m_second;
};
