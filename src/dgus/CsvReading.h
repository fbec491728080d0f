#pragma once
// The reading rules of every CSV file of the DGUS import's work folder: lines in code page 936,
// fields split at commas without quoting or trimming, numbers in decimal, and an empty field that
// leaves its record member as the previous line left it.
#include <QString>
#include <QStringView>

#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include "dgus/DgusProblem.h"

struct CsvLine {
    int number = 0;         // 1-based line number in the file
    qint64 byteOffset = 0;  // where the line starts in the file
    QString text;           // decoded, without its line end
};

struct CsvLines {
    enum class Status { Read, Missing, Refused };
    Status status = Status::Missing;
    std::vector<CsvLine> lines;     // the non-empty lines, in file order
    std::optional<DwProblem> problem; // why a file was refused

    bool IsRead() const { return status == Status::Read; }
};

// Reads the file read-only and decodes every line strictly from code page 936. Line ends are LF
// or CR LF; a last line without one counts; empty lines are skipped. A file that does not exist
// is Missing (no problem); one that cannot be opened, or whose bytes are not code page 936, is
// Refused with the problem, and no line of it is given.
CsvLines ReadCsvLines(const QString& path);

// Takes the first field off the line: the text before the first comma, removed together with its
// comma. A line without a comma is the field as a whole and stays as it is, so every further
// field asked of it repeats it.
QString PopCsvField(QString& line);

// The decimal value of the text: leading blanks and a sign, then digits up to the first other
// character; 0 without digits; held at the int range.
int CsvDecimal(QStringView text);

// Stores the field's decimal value, cut to the member's width, into the member; an empty field
// leaves the member as it was.
template <typename T>
void TakeCsvNumber(const QString& field, T& member)
{
    static_assert(std::is_integral_v<T>);
    if (!field.isEmpty())
        member = static_cast<T>(CsvDecimal(field));
}

// Stores the field into the member; an empty field leaves the member as it was.
inline void TakeCsvText(const QString& field, QString& member)
{
    if (!field.isEmpty())
        member = field;
}

// The per-page file of a kind: work folder + kind folder + "<page>.csv".
QString PageCsvPath(const QString& workFolder, const QString& kindFolder, int page);
