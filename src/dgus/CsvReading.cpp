/*
 * Reads the CSV files of the DGUS work folder into decoded, numbered lines. It also gives the
 * field, number and path helpers that readers use on those lines: PopCsvField takes a line apart
 * field by field, and CsvDecimal turns a field into an int.
 */
#include "dgus/CsvReading.h"

#include <QFile>
#include <QFileInfo>

#include "platform/CodePage.h"
#include "platform/Digits.h"
#include "platform/Folders.h"
#include "platform/Saturating.h"

CsvLines ReadCsvLines(const QString& path)
{
    CsvLines result;
    // A path that is not a regular file returns the default status, Missing, with no problem.
    if (!QFileInfo(path).isFile())
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = CsvLines::Status::Refused;
        result.problem = DwProblem{DwProblem::Kind::CannotOpen, path, 0, -1, {}, 0};
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.status = CsvLines::Status::Refused;
        result.problem = DwProblem{DwProblem::Kind::CannotOpen, path, 0, -1, {}, 0};
        return result;
    }
    qsizetype start = 0;
    int number = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        // Line numbers count empty lines too, so they match the file even though empty lines are
        // not kept.
        ++number;
        QByteArrayView raw(bytes.constData() + start, end - start);
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (!raw.isEmpty()) {
            CsvLine line{number, start, {}};
            qsizetype bad = 0;
            // The reported offset is the line's start plus the undecodable byte's place within the
            // line. A fresh result is returned, so no line decoded earlier is handed back.
            if (!CodePage::ToUnicodeStrict(raw, line.text, &bad)) {
                CsvLines refused;
                refused.status = CsvLines::Status::Refused;
                refused.problem = DwProblem{DwProblem::Kind::NotCodePage936, path, number, start + bad, {}, 0};
                return refused;
            }
            result.lines.push_back(std::move(line));
        }
        // A final LF moves start to the end, so no empty last line is read.
        start = end + 1;
    }
    result.status = CsvLines::Status::Read;
    return result;
}

QString PopCsvField(QString& line)
{
    const qsizetype comma = line.indexOf(u',');
    // Without a comma the line is not shortened, so each later call returns the same text.
    if (comma < 0)
        return line;
    QString field = line.left(comma);
    line.remove(0, comma + 1);
    return field;
}

int CsvDecimal(QStringView text)
{
    return SaturateToInt(LeadingInteger(text, NumberBlanks::C));
}

QString PageCsvPath(const QString& workFolder, const QString& kindFolder, int page)
{
    return PathInFolder(PathInFolder(workFolder, kindFolder), QString::number(page) + QStringLiteral(".csv"));
}
