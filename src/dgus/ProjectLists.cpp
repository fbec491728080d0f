/*
 * Reads the project-wide CSV lists of a DGUS work folder into records: page pictures, icons with
 * derived ids, VP addresses and per-page animation icons. Each reader opens its file through
 * OpenLines and walks the lines with one reused record, checking it before appending. A line that
 * fails a check is reported with its line number and byte offset and skipped, and the file still
 * counts as read.
 */
#include "dgus/ProjectLists.h"

#include <QFileInfo>

#include <array>
#include <set>

#include "dgus/CsvColumns.h"
#include "platform/PathComponent.h"
#include "project/SequenceFactory.h"

namespace {

// Pages run from 0 to kLastPage. VP words must stay below kFirstVpOutside, and a VP's address is
// kN16Base plus two bytes per word, so VP 0x0010 sits at 0x080020.
constexpr int kLastPage = 999;
constexpr int kFirstVpOutside = 0x8000;
constexpr int kN16Base = 0x080000;

// The problem list is optional, and a null list drops problems.
void Report(DwProblems* problems, DwProblem problem)
{
    if (problems)
        problems->push_back(std::move(problem));
}

// Opens the file by the common rules; false (the problem reported) when it is missing or refused.
bool OpenLines(const QString& path, CsvLines& lines, DwProblems* problems)
{
    lines = ReadCsvLines(path);
    // The problem is reported whether or not the file counts as read; IsRead alone decides the
    // result.
    if (lines.problem)
        Report(problems, *lines.problem);
    return lines.IsRead();
}

// The folder of a list file, ending with "/".
QString FolderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    // For example, "work/BKG/bkg.csv" gives "work/BKG/", and a path without "/" gives an empty
    // folder.
    return slash < 0 ? QString() : path.left(slash + 1);
}

bool IsPlainNameOrEmpty(const QString& name)
{
    return name.isEmpty() || IsSinglePathComponent(name);
}

DwProblem LineProblem(DwProblem::Kind kind, const QString& path, const CsvLine& line, const QString& text, qint64 value = 0)
{
    return DwProblem{kind, path, line.number, line.byteOffset, text, value};
}

bool ReadVpCsv(std::vector<DwVpList>& list, const QString& path, bool withFourthField, DwProblems* problems)
{
    CsvLines lines;
    if (!OpenLines(path, lines, problems))
        return false;
    // The set is seeded with addresses the list already holds, so a VP repeated across calls is
    // refused as well as one repeated within a file.
    std::set<int> addresses;
    for (const DwVpList& vp : list)
        addresses.insert(vp.address);
    // One record serves every line, so with an empty marker the address stays what an earlier line
    // set, and the repeat check below refuses it unless that address is still new, such as 0 on
    // the first line.
    DwVpList record;
    for (CsvLine& line : lines.lines) {
        QString rest = line.text;
        TakeCsvNumber(PopCsvField(rest), record.vp);
        const bool withAddress = !PopCsvField(rest).isEmpty();
        TakeCsvNumber(PopCsvField(rest), record.third);
        if (withFourthField)
            PopCsvField(rest);
        // The name comes from the raw word before the range check; for example, VP 0x12 gives
        // "-0x0012".
        record.name = QString::asprintf("-0x%04X", unsigned(record.vp));
        if (record.vp < 0 || record.vp >= kFirstVpOutside) {
            Report(problems, LineProblem(DwProblem::Kind::VpOutOfRange, path, line, line.text, record.vp));
            continue;
        }
        // only a VP in range has an address
        if (withAddress)
            record.address = kN16Base + 2 * record.vp;
        if (!addresses.insert(record.address).second) {
            Report(problems, LineProblem(DwProblem::Kind::VpRepeated, path, line, line.text, record.vp));
            continue;
        }
        list.push_back(record);
    }
    return true;
}

} // namespace

bool ReadBkgCsv(const QString& path, std::vector<DwIdName>& list, DwProblems* problems)
{
    CsvLines lines;
    if (!OpenLines(path, lines, problems))
        return false;
    list.clear();
    const QString folder = FolderOf(path);
    DwIdName record;
    QString name;
    std::set<int> pages;
    for (CsvLine& line : lines.lines) {
        QString rest = line.text;
        TakeCsvNumber(PopCsvField(rest), record.page);
        TakeCsvText(PopCsvField(rest), name);
        record.path = folder + name;
        if (!IsPlainNameOrEmpty(name)) {
            Report(problems, LineProblem(DwProblem::Kind::NotPlainName, path, line, name));
            continue;
        }
        if (record.page < 0 || record.page > kLastPage) {
            Report(problems, LineProblem(DwProblem::Kind::PageOutOfRange, path, line, line.text, record.page));
            continue;
        }
        // Two lines of one page would write one page file.
        if (!pages.insert(record.page).second) {
            Report(problems, LineProblem(DwProblem::Kind::PageRepeated, path, line, line.text, record.page));
            continue;
        }
        list.push_back(record);
    }
    return true;
}

bool ReadIconCsv(const QString& path, std::vector<DwIcon>& list, DwProblems* problems)
{
    CsvLines lines;
    if (!OpenLines(path, lines, problems))
        return false;
    list.clear();
    const QString folder = FolderOf(path);
    // 0xFFFF means no library has been seen yet, so a library of 0xFFFF counts as new on every
    // line.
    std::uint16_t lastLibrary = 0xFFFF;
    std::uint16_t lastIndex = 0;
    std::uint16_t counter = 0;
    std::set<int> ids;
    DwIcon record;
    for (CsvLine& line : lines.lines) {
        QString rest = line.text;
        PopCsvField(rest);
        TakeCsvNumber(PopCsvField(rest), record.library);
        TakeCsvNumber(PopCsvField(rest), record.index);
        const QString fileField = PopCsvField(rest);
        TakeCsvText(fileField, record.fileName);
        record.path = folder + fileField;

        // Ids run with the indices of one library; a new library continues with the next id.
        std::uint16_t step = 1;
        // For example, library 3 index 5 gives id 0 and counter 1. Library 3 index 8 then steps by
        // 3 to id 3 and counter 4. Library 4 starts over with step 1 and gets id 4. The arithmetic
        // is 16-bit, so an index below the last one wraps the step and moves the counter back.
        if (lastLibrary == 0xFFFF || lastLibrary != std::uint16_t(record.library)) {
            lastLibrary = std::uint16_t(record.library);
            lastIndex = std::uint16_t(record.index);
        } else {
            step = std::uint16_t(std::uint16_t(record.index) - lastIndex);
            lastIndex = std::uint16_t(lastIndex + step);
        }
        record.id = int(std::uint16_t(counter + step)) - 1;
        counter = std::uint16_t(counter + step);

        // The counter has already advanced, so a refused line still uses up its ids.
        if (!IsPlainNameOrEmpty(fileField)) {
            Report(problems, LineProblem(DwProblem::Kind::NotPlainName, path, line, fileField));
            continue;
        }
        if (record.id < 0 || record.id > int(CSequenceFactory::kLastCounterId)) {
            Report(problems, LineProblem(DwProblem::Kind::IconIdOutOfRange, path, line, line.text, record.id));
            continue;
        }
        if (!ids.insert(record.id).second) {
            Report(problems, LineProblem(DwProblem::Kind::IconIdRepeated, path, line, line.text, record.id));
            continue;
        }
        list.push_back(record);
    }
    return true;
}

bool ReadVp16Csv(std::vector<DwVpList>& list, const QString& path, DwProblems* problems)
{
    return ReadVpCsv(list, path, false, problems);
}

bool ReadVpStrCsv(std::vector<DwVpList>& list, const QString& path, DwProblems* problems)
{
    return ReadVpCsv(list, path, true, problems);
}

bool ReadAniIconCsv(const QString& path, std::vector<DwAniList>& list, DwProblems* problems)
{
    CsvLines lines;
    if (!OpenLines(path, lines, problems))
        return false;
    const QString fileName = QFileInfo(path).fileName();
    const qsizetype dot = fileName.indexOf(u'.');
    // For example, "12.csv" gives page 12.
    const int page = dot < 0 ? 0 : CsvDecimal(QStringView(fileName).left(dot));
    using R = DwAniList;
    // The table is built once. Id, right and bottom are never filled here, so they keep their
    // defaults.
    static const auto columns = std::to_array<CsvColumn<R>>({
        {2, &R::left}, {3, &R::top}, {6, &R::library}, {8, &R::firstFrame}, {9, &R::lastFrame}, {10, &R::flag},
    });
    // The list is appended to, not emptied. The record carries over between lines, so a member a
    // line leaves unset keeps the previous line's value, and no line is refused.
    R record;
    record.page = page;
    record.file = path;
    for (CsvLine& line : lines.lines) {
        record.line = line.number;
        TakeCsvColumns<R>(line.text, record, columns);
        list.push_back(record);
    }
    return true;
}
