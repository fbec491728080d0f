#pragma once
// How each DGUS control kind fills the columns of its per-page CSV file in the work folder: one
// table per kind (source offset, width or conversion, in column order), all in one place.
#include <QByteArray>

#include <functional>
#include <vector>

#include "ControlFiles.h"

namespace vorcast {

enum class Field {
    U8,            // one byte
    U16,           // a big-endian word
    I32,           // a big-endian signed double word
    SpPointer,     // the word, 0 for 0xFFFF
    KeyboardPage,  // the word, -1 when the byte at `aux` (the keyboard source) is 0
    Alignment,     // the low two bits of a number's alignment: 0 left, 1 right, 2 centre
    GbkSelector,   // 0 when the byte's low bits say 8-bit text, else 1
    WordArtRight,  // the right end of an art-digit number (see ColumnTables.cpp)
    ClockFormat,   // up to 16 bytes of text, NUL-ended
};

struct Column {
    int offset;
    Field field;
    int aux = 0;
};

struct ControlTable {
    Control::Source source;
    int kind;
    const char* folder;
    int minBytes;            // a shorter record is left out
    int vpOffset;            // -1: none
    bool numberVp;           // its VP goes into vp16.csv
    bool textVp;             // its VP goes into vpSTR.csv
    int libraryOffset;       // the icon library byte it names; -1: none
    std::vector<Column> columns;
};

// The table of a control's kind; nullptr for kinds that have no folder.
const ControlTable* FindControlTable(const Control& control);
const std::vector<ControlTable>& ControlTables();

// The width of an icon, for the art-digit position; 0 when it is not known.
using IconWidthFn = std::function<int(int library, int index)>;

// The CSV line of a control (without its line end); texts have "," and line breaks replaced.
QByteArray ControlCsvLine(const ControlTable& table, const Control& control, const IconWidthFn& iconWidth);

} // namespace vorcast
