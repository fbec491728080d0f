#pragma once
// "Export VP(CSV)": a comma-separated file that lists, for every VP some page element uses, the
// page, the kind and the id of each element using it, for the person who programs the host
// controller. The file is code page 936 text with CR LF line ends; its lines come group by group
// (STR, N16, N32 with the timers, N64, Graph VP, Bitmap VP), the VPs of a group in table order,
// the pages in table order and the elements in list order.
#include <QByteArray>

#include "resources/TreeCommandContext.h"

class CProjectManager;

// The file's bytes, from the page files of the working copy. Each page file is read once; a page
// file that is missing is left out, one that cannot be read is reported with an ERROR line and
// left out.
QByteArray VpExportBytes(const CProjectManager& project);

// The command: saves the project (a failed or cancelled save ends it), asks for the file through
// the context's file dialogs and writes the file whole; a file that cannot be written gives an
// ERROR line and is left as it was.
void ExportVpCommand(const TreeCommandContext& context);
