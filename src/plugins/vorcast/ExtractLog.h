#pragma once
// The lines of "extract.log": every DWIN_SET file with its kind or why it was skipped, and every
// control or picture left out. Problem lines start "ERROR:" or "WARNING:".
#include <QString>
#include <QStringList>

namespace vorcast {

class ExtractLog {
public:
    void Info(const QString& line) { m_lines << line; }
    void Warning(const QString& line) { m_lines << QStringLiteral("WARNING:") + line; }
    void Error(const QString& line) { m_lines << QStringLiteral("ERROR:") + line; }
    const QStringList& Lines() const { return m_lines; }
    QByteArray Bytes() const { return m_lines.isEmpty() ? QByteArray() : (m_lines.join(u'\n') + u'\n').toUtf8(); }

private:
    QStringList m_lines;
};

// "0x%X" of a byte offset.
inline QString Offset(qint64 at)
{
    return QStringLiteral("0x") + QString::number(at, 16).toUpper();
}

} // namespace vorcast
