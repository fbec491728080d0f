#include "dgus/CsvReading.h"

#include <QFile>
#include <QFileInfo>

#include "platform/CodePage.h"
#include "platform/Folders.h"

CsvLines ReadCsvLines(const QString& path)
{
    CsvLines result;
    if (!QFileInfo(path).isFile())
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = CsvLines::Status::Refused;
        result.problem = DwProblem{DwProblem::Kind::CannotOpen, path};
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.status = CsvLines::Status::Refused;
        result.problem = DwProblem{DwProblem::Kind::CannotOpen, path};
        return result;
    }
    qsizetype start = 0;
    int number = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        ++number;
        QByteArrayView raw(bytes.constData() + start, end - start);
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (!raw.isEmpty()) {
            CsvLine line{number, start, {}};
            qsizetype bad = 0;
            if (!CodePage::ToUnicodeStrict(raw, line.text, &bad)) {
                CsvLines refused;
                refused.status = CsvLines::Status::Refused;
                refused.problem = DwProblem{DwProblem::Kind::NotCodePage936, path, number, start + bad};
                return refused;
            }
            result.lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    result.status = CsvLines::Status::Read;
    return result;
}

QString PopCsvField(QString& line)
{
    const qsizetype comma = line.indexOf(u',');
    if (comma < 0)
        return line;
    QString field = line.left(comma);
    line.remove(0, comma + 1);
    return field;
}

int CsvDecimal(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'
                               || text[i] == u'\v' || text[i] == u'\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    constexpr qint64 kMax = std::numeric_limits<int>::max();
    constexpr qint64 kMin = -qint64(std::numeric_limits<int>::min());
    qint64 magnitude = 0;
    const qint64 cap = negative ? kMin : kMax;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        magnitude = std::min(magnitude * 10 + (text[i].unicode() - u'0'), cap);
    return int(negative ? -magnitude : magnitude);
}

QString PageCsvPath(const QString& workFolder, const QString& kindFolder, int page)
{
    return PathInFolder(PathInFolder(workFolder, kindFolder), QString::number(page) + QStringLiteral(".csv"));
}
