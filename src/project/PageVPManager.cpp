/*
 * Keeps a page's initial VP values as owned entries in a vector. Lookups by VP text go through
 * SameVP and act only on the first matching entry, while Remove matches by pointer identity.
 * Serialize writes m_entries and then m_second, and loading reads them back in that same order.
 */
#include "project/PageVPManager.h"

#include <algorithm>

#include "project/AddressText.h"
#include "project/Archive.h"

bool CPageVPManager::SameVP(const QString& a, const QString& b)
{
    // Delegates entirely to AddressText::SameKey, so a change to that comparison changes which
    // entries FindFirst matches.
    return AddressText::SameKey(a, b);
}

CPageVPManager::List::iterator CPageVPManager::FindFirst(const QString& vpText)
{
    // A linear scan that stops at the first match, so when several entries name the same VP only
    // the earliest is seen; after InsertFront, that is the most recently inserted one.
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&](const auto& e) { return SameVP(e->vpName, vpText); });
}

CVPElement* CPageVPManager::InsertFront(std::unique_ptr<CVPElement> entry)
{
    // The new entry goes to the front and every later element shifts. The returned pointer refers
    // to the owned object, not to the vector slot, so it stays valid when the vector grows.
    return m_entries.insert(m_entries.begin(), std::move(entry))->get();
}

bool CPageVPManager::RemoveFirstMatching(const QString& vpText)
{
    auto it = FindFirst(vpText);
    if (it == m_entries.end())
        return false;
    m_entries.erase(it);
    return true;
}

bool CPageVPManager::Remove(const CVPElement* entry)
{
    // Compares addresses, not VP text, so another entry naming the same VP is left alone. Erasing
    // destroys the entry, and the caller's pointer must not be used afterwards.
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [entry](const auto& e) { return e.get() == entry; });
    if (it == m_entries.end())
        return false;
    m_entries.erase(it);
    return true;
}

int CPageVPManager::SetVPValue(const QString& vpText, const QString& value)
{
    auto it = FindFirst(vpText);
    if (it == m_entries.end())
        return 0;
    (*it)->value = value;
    return 1;
}

void CPageVPManager::Clear()
{
    m_entries.clear();
    m_second.clear();
}

void CPageVPManager::Serialize(CArchive& ar)
{
    // The entries list is always read or written before the second list; swapping the two calls
    // would exchange their contents on load.
    ar.IoObjectList(m_entries);
    ar.IoObjectList(m_second);
}
