#pragma once
#include <QString>

#include "project/ArchiveObject.h"

// One entry of a named-entry table: an id, the name shown to the user (beginning with the
// six-character key such as "PG0003") and the base name of the entry's file.
class CUnit : public CObject {
    DECLARE_ARCHIVE_CLASS(CUnit)
    static constexpr bool kListItem = true; // its records stand in lists
public:
    CUnit() = default;
    CUnit(quint32 id, QString name, QString fileName)
        : id(id), name(std::move(name)), fileName(std::move(fileName)) {}

    quint32 id = 0;
    QString name;
    QString fileName; // without extension

    void Serialize(CArchive& ar) override;
};
