#pragma once
// The output-pane texts of the image library: its final codes, its failure details and the
// folders it leaves out.
#include "compiler/ImageLibrary.h"

#include <QString>

// The download's text for a final code: 111 and 222 give the 222 text, 777 and 778 the 777 text,
// 333, 444, 555 and 666 their own; any other code an empty text.
QString GetDownloadResultText(quint32 code);

// The line the disk-image creation writes for a final code: the error texts of 222 to 777; the
// success line for 100 (written when the creation finishes); empty for any other value.
QString ImageCreationLine(quint32 code);

// The line that says which file failed and why; empty when the library gave no reason.
QString FailureDetailLine(const ImageLibraryFailure& detail);

// Writes a warning for each folder inside the output's "QPNL" and "Font" ("QPNL/name"): the
// module's folders are flat, so the copy to a drive and the disk image leave such folders out.
void WarnOfSkippedSubfolders(const QString& outputFolder);
