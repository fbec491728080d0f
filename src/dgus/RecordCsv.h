#pragma once
// Reading a per-page CSV file of a DGUS kind into records and turning them into elements: one
// record variable runs over the lines, the kind's table of columns fills its members (an empty
// field keeps what the previous line left), then the kind works out its computed fields and says
// whether the line makes a record; every record becomes a new element of the kind.
#include <QString>

#include <span>
#include <type_traits>
#include <vector>

#include "dgus/ConversionContext.h"
#include "dgus/CsvColumns.h"
#include "dgus/DisplayRules.h"

// A colour column: the field's DGUS colour as an element colour; an empty field leaves the
// member as it was.
template <typename Owner>
auto ColourField(quint32 Owner::*member)
{
    return [member](const QString& field, Owner& record) {
        if (!field.isEmpty())
            record.*member = ConvertDgusColor(CsvDecimal(field));
    };
}

// Empties the list, then reads the file: a refused file gives its problem to `report` (when
// set) and no record. Every record carries the line it comes from; `takeLine(text, record)`
// fills it from the line's text and says whether the line makes a record. True when the file
// was read.
template <typename Record, typename TakeLine>
bool ReadCsvRecords(const QString& path, std::vector<Record>& list, const DwProblemSink& report, TakeLine takeLine)
{
    list.clear();
    const CsvLines lines = ReadCsvLines(path);
    if (lines.problem && report)
        report(*lines.problem);
    if (!lines.IsRead())
        return false;
    Record record{};
    for (const CsvLine& line : lines.lines) {
        record.place = DwCsvPlace{path, line.number};
        if (takeLine(line.text, record))
            list.push_back(record);
    }
    return true;
}

// The same by a table of columns; `complete(record)` then works out the computed fields and says
// whether the line makes a record.
template <typename Record, typename Complete>
bool ReadCsvTable(const QString& path, std::vector<Record>& list, const DwProblemSink& report,
                  std::span<const CsvColumn<std::type_identity_t<Record>>> columns, Complete complete)
{
    return ReadCsvRecords(path, list, report, [&](const QString& text, Record& record) {
        TakeCsvColumns(text, record, columns);
        return complete(record);
    });
}

template <typename Record>
bool ReadCsvTable(const QString& path, std::vector<Record>& list, const DwProblemSink& report,
                  std::span<const CsvColumn<std::type_identity_t<Record>>> columns)
{
    return ReadCsvTable(path, list, report, columns, [](Record&) { return true; });
}

// The converter skeleton: a new element of the kind for each record (none for a page at its
// limit), filled by the kind; the list is emptied afterwards.
template <typename Record, typename Fill>
void ConvertRecords(DwConversionContext& context, CWorkArea& page, std::vector<Record>& list, int kind, Fill fill)
{
    for (Record& record : list)
        if (CPageElement* element = context.NewElement(page, kind, record.place.file, record.place.line))
            fill(record, *element);
    list.clear();
}

// Reads the kind's file of the page, `read(context, path, list)`, and converts its records.
template <typename Record, typename Read>
void RunPageStep(DwConversionContext& context, CWorkArea& page, int pageNumber, const char* kindFolder, Read read,
                 void (*convert)(DwConversionContext&, CWorkArea&, std::vector<Record>&))
{
    std::vector<Record> list;
    if (read(context, PageCsvPath(context.workFolder, QLatin1String(kindFolder), pageNumber), list))
        convert(context, page, list);
}
