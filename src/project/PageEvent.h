#pragma once
#include <QString>

#include "project/ArchiveObject.h"
#include "project/NoReference.h"

// One page function: an operation on a VP that the module runs for its page. Stored in the
// page file inside the page's element container; the page compiler turns it into one record.
class CPageEvent : public CObject {
    DECLARE_ARCHIVE_CLASS(CPageEvent)
    static constexpr bool kListItem = true; // its records stand in lists
public:
    // Format version from which the value range (maxValue, minValue) is stored.
    static constexpr int kRangeFormatVersion = 267;
    static constexpr qint32 kMaxInputLength = 59;

    qint32 id = 0;
    QString operation = QStringLiteral("None"); // canonical English operation text
    QString vpName = kNoReference;              // VP address text, or "None"
    QString value;                              // operand; may carry "#hh" byte escapes
    qint32 inputLength = kMaxInputLength;
    QString name;
    qint32 reserved = 0;                        // kept as loaded; nothing reads it
    QString compileAs = QStringLiteral("Auto");
    QString maxValue = QStringLiteral("65535"); // decimal text
    QString minValue = QStringLiteral("0");     // decimal text

    void Serialize(CArchive& ar) override;
};
