/*
 * Keeps the entries as owned pointers in insertion order and finds them by a linear scan, either
 * by id or by comparing the first six characters of a name through SameKey. Renumbering an icon or
 * background first moves its .bmp in the given folder. Only after the move does it rewrite the
 * entry's id, name and file name, so the entry changes only when its file did.
 */
#include "project/Table.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "platform/PathComponent.h"
#include "platform/Folders.h"
#include "project/Archive.h"

QString CTable::KeyOf(const char* keyFormat, quint32 id)
{
    // The id goes through printf-style formatting: "DI%04d" with 7 gives "DI0007".
    return QString::asprintf(keyFormat, int(id));
}

bool CTable::SameKey(const QString& a, const QString& b)
{
    // Texts shorter than six characters compare whole. "PG0003 Home" matches "PG0003", but "PG03"
    // does not.
    return QStringView(a).left(kKeyLength) == QStringView(b).left(kKeyLength);
}

CUnit* CTable::Append(std::unique_ptr<CUnit> entry)
{
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

CUnit* CTable::FindByName(const QString& text) const
{
    if (text.isEmpty())
        return nullptr;
    for (const auto& e : m_entries) {
        if (SameKey(e->name, text))
            return e.get();
    }
    return nullptr;
}

CUnit* CTable::FindByFileName(const QString& text) const
{
    for (const auto& e : m_entries) {
        // There is no empty-text check here, so an empty text matches only an entry whose file
        // name is empty.
        if (SameKey(e->fileName, text))
            return e.get();
    }
    return nullptr;
}

CUnit* CTable::FindById(quint32 id) const
{
    for (const auto& e : m_entries) {
        if (e->id == id)
            return e.get();
    }
    return nullptr;
}

int CTable::RemoveById(quint32 id)
{
    // Only the first entry with the id is removed.
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const auto& e) { return e->id == id; });
    if (it == m_entries.end())
        return 0;
    m_entries.erase(it);
    return 1;
}

void CTable::Clear()
{
    m_entries.clear();
}

int CTable::RenumberIcon(quint32 oldId, quint32 newId, const QString& iconsFolder)
{
    return Renumber(oldId, newId, iconsFolder, kIconKeyFormat, true);
}

int CTable::RenumberBackground(quint32 oldId, quint32 newId, const QString& backgroundsFolder)
{
    return Renumber(oldId, newId, backgroundsFolder, kBackgroundKeyFormat, false);
}

int CTable::Renumber(quint32 oldId, quint32 newId, const QString& folder, const char* keyFormat, bool moveJpeg)
{
    CUnit* entry = FindById(oldId);
    if (!entry)
        return 0;
    const QString oldName = entry->name;
    // The key is replaced and the rest of the name kept: "DI0007_logo" renumbered to 12 becomes
    // "DI0012_logo".
    const QString newName = KeyOf(keyFormat, newId) + oldName.mid(kKeyLength);
    // Names come from the project file: only plain file names inside the folder are moved.
    if (!IsSinglePathComponent(entry->fileName) || !IsSinglePathComponent(newName))
        return 0;
    const QString dir = WithSlash(folder);
    // The old picture is found by the entry's file name, not by its shown name.
    const QString oldPath = dir + entry->fileName + QStringLiteral(".bmp");
    const QString newPath = dir + newName + QStringLiteral(".bmp");

    // The picture must really move: a file already standing at the new path is never taken
    // for the entry's picture, and a missing picture leaves the entry as it was.
    const bool moved = QFileInfo::exists(oldPath) && (oldPath == newPath || QFile::rename(oldPath, newPath));
    if (!moved)
        return 0;

    entry->id = newId;
    entry->name = newName;
    entry->fileName = newName;
    // The .jpg is named by the bare key. Whether it moves does not change the result.
    if (moveJpeg) {
        const QString oldJpeg = dir + KeyOf(keyFormat, oldId) + QStringLiteral(".jpg");
        if (QFileInfo::exists(oldJpeg))
            QFile::rename(oldJpeg, dir + KeyOf(keyFormat, newId) + QStringLiteral(".jpg"));
    }
    return 1;
}

void CTable::Serialize(CArchive& ar)
{
    ar.IoObjectList(m_entries);
}
