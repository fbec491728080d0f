#pragma once
// A reader's table of CSV columns: which column of a line sets which member of the record. The
// record variable runs over the lines of a file, so a member whose field is empty keeps the value
// the previous line gave it.
#include <QString>

#include <span>
#include <variant>

#include "dgus/CsvReading.h"

template <class Record>
struct CsvColumn {
    int column; // 1-based; the rows of a table in rising column order
    std::variant<qint32 Record::*, quint32 Record::*, quint16 Record::*, quint8 Record::*> member;
};

// Takes the table's columns of the line into the record, each number cut to its member's width.
// The fields of the columns between the rows are dropped; a line with fewer fields repeats its
// last field for the missing ones.
template <class Record>
void TakeCsvColumns(QString line, Record& record, std::span<const CsvColumn<Record>> columns)
{
    int column = 0;
    QString field;
    for (const CsvColumn<Record>& row : columns) {
        while (column < row.column) {
            field = PopCsvField(line);
            ++column;
        }
        std::visit([&](auto member) { TakeCsvNumber(field, record.*member); }, row.member);
    }
}
