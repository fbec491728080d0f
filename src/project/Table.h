#pragma once
#include <QString>

#include <memory>
#include <vector>

#include "project/ArchiveObject.h"
#include "project/Unit.h"

// An owning list of named entries (pages, icons, backgrounds), looked up by the six-character
// key at the start of their names.
class CTable : public CObject {
    DECLARE_ARCHIVE_CLASS(CTable)
public:
    static constexpr int kKeyLength = 6;
    // Key formats of the picture tables' entries.
    static constexpr const char* kIconKeyFormat = "DI%04d";
    static constexpr const char* kBackgroundKeyFormat = "DP%04d";

    const std::vector<std::unique_ptr<CUnit>>& Entries() const { return m_entries; }
    CUnit* Append(std::unique_ptr<CUnit> entry);

    // None for an empty text; else the first entry whose name's key equals the text's key.
    CUnit* FindByName(const QString& text) const;
    // The first entry whose file base name's key equals the text's key.
    CUnit* FindByFileName(const QString& text) const;
    CUnit* FindById(quint32 id) const;
    // 1 removed, 0 not found.
    int RemoveById(quint32 id);
    void Clear();

    // Renumber an icon or a background entry with its picture file in the given folder
    // ("DI%04d"/"DP%04d" + the rest of the name + ".bmp"); icons also move "DI%04d.jpg".
    // 1 done; 0 when the entry is missing, its file base name or new name is not a plain file
    // name, or its picture could not be moved (the entry is then left as it was).
    int RenumberIcon(quint32 oldId, quint32 newId, const QString& iconsFolder);
    int RenumberBackground(quint32 oldId, quint32 newId, const QString& backgroundsFolder);

    // Whether the first six characters of two texts (the whole text when shorter) are equal.
    static bool SameKey(const QString& a, const QString& b);
    // The key of an id in a key format such as "DI%04d".
    static QString KeyOf(const char* keyFormat, quint32 id);

    void Serialize(CArchive& ar) override;

private:
    int Renumber(quint32 oldId, quint32 newId, const QString& folder, const char* keyFormat, bool moveJpeg);

    std::vector<std::unique_ptr<CUnit>> m_entries;
};
