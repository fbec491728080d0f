#pragma once
// The small 8-bit settings files of a project ("Config.ini", "kb_color.ini"): lines ended by
// CR LF (a bare LF is accepted too) and numbers read the way the C runtime's atoi and
// strtol(..., 16) read them, so that hand-edited files keep reading as they always have.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace IniText {

// The lines of a file's content, each without its trailing LF and one trailing CR. A final
// line without a line end counts; an empty content has no lines at all (unlike one empty
// line, which is the content "\r\n").
QList<QByteArray> SplitLines(const QByteArray& content);

// Reads a whole file for reading only. Returns false, with no lines, when it cannot be opened.
bool ReadLines(const QString& path, QList<QByteArray>& lines);

// Decimal: leading blanks, then an optional sign, then digits up to the first other
// character; 0 when there are no digits. Out-of-range values saturate to the int range.
int ToInt(QByteArrayView text);

// Hexadecimal: as ToInt, with an optional "0x" or "0X" after the sign. The result saturates
// to the 32-bit signed range, as a 32-bit long does.
qint32 HexToInt(QByteArrayView text);

} // namespace IniText
