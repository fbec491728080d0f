#pragma once
// A reader's table of CSV columns: which column of a line sets which member of the record. The
// record variable runs over the lines of a file, so a member whose field is empty keeps the value
// the previous line gave it.
#include <QString>

#include <functional>
#include <span>
#include <type_traits>
#include <utility>

#include "dgus/CsvReading.h"

template <class Record>
struct CsvColumn {
    // What the column's field does to the record.
    using Take = std::function<void(const QString& field, Record& record)>;

    // A number column: the field's decimal value, cut to the member's width; an empty field
    // leaves the member as it was. The member may belong to a base of the record.
    template <typename T, typename Owner>
        requires std::is_base_of_v<Owner, Record>
    CsvColumn(int column, T Owner::*member)
        : column(column), take([member](const QString& field, Record& record) { TakeCsvNumber(field, record.*member); })
    {
    }

    CsvColumn(int column, Take take) : column(column), take(std::move(take)) {}

    int column; // 1-based; the rows of a table in rising column order
    Take take;
};

// Takes the table's columns of the line into the record. The fields of the columns between the
// rows are dropped; a line with fewer fields repeats its last field for the missing ones.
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
        row.take(field, record);
    }
}
