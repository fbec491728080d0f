#pragma once
// The controls of a DGUS project: the touch file "13*.bin" (16-byte records with up to three
// 16-byte extension lines, ended by FF FF) and the display file "14*.bin" (32-byte records, in
// fixed 2 KiB pages or in the indexed "DGUS_2" container).
#include <QByteArray>
#include <QString>

#include <vector>

#include "ExtractLog.h"

namespace vorcast {

struct Control {
    enum class Source { Touch, Display };
    Source source = Source::Touch;
    int page = 0;
    int kind = 0;       // touch: the control's subtype, kTouchKey for a key code; display: the type
    qint64 offset = 0;  // of the record in its file
    QByteArray bytes;   // the record (a touch record with its extension lines)
};

inline constexpr int kTouchKey = -1;

struct ControlFile {
    bool damaged = false; // the run ends with 555
    bool indexed = false; // display: "DGUS_2"
    int highestPage = 0;  // display, indexed: from its header
    std::vector<Control> controls;
};

// Every record of the touch file in file order; damage (a record cut short, more than three
// extension lines, no end mark) is logged and marks the file damaged.
ControlFile ReadTouchFile(const QByteArray& data, const QString& fileName, ExtractLog& log);

// Every used record of the display file, page by page. A scrambled or unknown first byte, an
// index entry inside the header or past the end is damage.
ControlFile ReadDisplayFile(const QByteArray& data, const QString& fileName, ExtractLog& log);

} // namespace vorcast
