#pragma once
// Fixed-size text fields of the editor's binary files ("Usrbin.qlb", "fconfg.qlf"): UTF-16
// little-endian code units, zero-padded; a text that fills its field has no terminator.
#include <QString>
#include <QStringView>

// The text of a field of `units` code units: up to the first zero unit, at most `units` units.
QString ReadUtf16Field(const char* field, int units);

// Writes the first `units` code units of the text (at most) into a zeroed field.
void WriteUtf16Field(char* field, QStringView text, int units);
