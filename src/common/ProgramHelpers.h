#pragma once
// Small program-wide functions: folders, the two 8-bit encodings and the gamma trackbar mapping.
// The byte-escape routines are in HexEscapes.h.
#include <QByteArray>
#include <QString>

// The folder of what ships with the program (read-only), ending with "/".
QString GetProgramFolder();

// Creates every missing folder along a "/"-separated path; true when the whole path is a folder
// afterwards. An empty path, or a relative one without any "/", gives false.
bool CreateFolderPath(const QString& path);

// A text as bytes for the display module: code page 936, characters it cannot hold become "?".
QByteArray WideToAnsi(QStringView text);
// A file path as bytes for the operating system (UTF-8, never lossy).
QByteArray WideToAnsiPath(const QString& path);

// The editor-settings dialog's gamma trackbars (positions 0 to 10) against the gamma values:
// positions 0..9 are 0.5..1.4, every other position 1.5; a gamma that is not exactly one of
// 0.5, 0.6, ..., 1.5 shows at position 5.
float GammaFromTrackbarPos(int position);
int TrackbarPosFromGamma(float gamma);
