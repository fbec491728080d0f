#pragma once
// Reading a per-page CSV file of a DGUS kind into records: one record variable runs over the
// lines, each column fills its member (an empty field keeps what the previous line left), then
// the kind works out its computed fields and says whether the line makes a record.
#include <QString>

#include <algorithm>
#include <functional>
#include <limits>
#include <type_traits>
#include <vector>

#include "dgus/ConversionContext.h"
#include "dgus/DisplayRules.h"
#include "dgus/CsvReading.h"

// A sum or difference of record fields held at the int range: hostile columns may be as large
// as an int.
inline int ClampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// One column: what its field does to the record; empty for a column that is read and dropped.
template <typename Record>
using DwCsvColumn = std::function<void(const QString& field, Record& record)>;

template <typename Record, typename T>
DwCsvColumn<Record> NumberColumn(T Record::*member)
{
    return [member](const QString& field, Record& record) { TakeCsvNumber(field, record.*member); };
}

template <typename Record>
DwCsvColumn<Record> ColourColumn(quint32 Record::*member)
{
    return [member](const QString& field, Record& record) {
        if (!field.isEmpty())
            record.*member = ConvertDgusColor(CsvDecimal(field));
    };
}

template <typename Record>
DwCsvColumn<Record> DroppedColumn()
{
    return {};
}

// Empties the list, then reads the file: a refused file reports its problem and gives no
// record. Every record carries the line it comes from. True when the file was read.
template <typename Record>
bool ReadRecordCsv(DwConversionContext& context, const QString& path, std::vector<Record>& list,
                   const std::vector<DwCsvColumn<Record>>& columns,
                   const std::function<bool(Record&)>& completeLine = {})
{
    list.clear();
    const CsvLines lines = ReadCsvLines(path);
    if (lines.problem)
        context.Report(*lines.problem);
    if (!lines.IsRead())
        return false;
    Record record{};
    for (const CsvLine& line : lines.lines) {
        QString rest = line.text;
        for (const DwCsvColumn<Record>& column : columns) {
            const QString field = PopCsvField(rest);
            if (column)
                column(field, record);
        }
        record.place = DwCsvPlace{path, line.number};
        if (!completeLine || completeLine(record))
            list.push_back(record);
    }
    return true;
}

// The display converter skeleton: a new element of the kind for each record (none for a page at
// its limit), filled by the kind; the list is emptied afterwards.
template <typename Record, typename Fill>
void ConvertRecords(DwConversionContext& context, CWorkArea& page, std::vector<Record>& list, int kind, Fill fill)
{
    for (Record& record : list)
        if (CPageElement* element = context.NewElement(page, kind, record.place.file, record.place.line))
            fill(record, *element);
    list.clear();
}

// Reads the kind's file of the page and converts its records.
template <typename Record>
void RunPageStep(DwConversionContext& context, CWorkArea& page, int pageNumber, const char* kindFolder,
                 bool (*read)(DwConversionContext&, const QString&, std::vector<Record>&),
                 void (*convert)(DwConversionContext&, CWorkArea&, std::vector<Record>&))
{
    std::vector<Record> list;
    if (read(context, PageCsvPath(context.workFolder, QLatin1String(kindFolder), pageNumber), list))
        convert(context, page, list);
}
