#pragma once
#include <QString>

#include "project/ArchiveObject.h"

// One initial VP value of a page: a VP of the project and the value text the page gives it.
class CVPElement : public CObject {
    DECLARE_ARCHIVE_CLASS(CVPElement)
    static constexpr bool kListItem = true; // its records stand in lists
public:
    // Kind codes of the VPs a page can list.
    static constexpr qint32 kKindNumber32 = 110;
    static constexpr qint32 kKindNumber64 = 111;
    static constexpr qint32 kKindString = 112;

    CVPElement() = default;
    CVPElement(qint32 id, qint32 kind, QString vpName, QString value)
        : id(id), kind(kind), vpName(std::move(vpName)), value(std::move(value)) {}

    qint32 id = -1;   // number among the page's entries of the same kind
    qint32 kind = -1; // one of the kind codes above
    QString vpName;   // VP address text; its first eight characters identify the VP
    QString value;    // as the user typed it

    void Serialize(CArchive& ar) override;
};
