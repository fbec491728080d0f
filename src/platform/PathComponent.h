#pragma once
// Names read from project files, page files, the clipboard or an import become parts of paths;
// they must name one entry inside their folder and nothing else.
#include <QString>

// True for a non-empty name without "/", "\\" or NUL that is neither "." nor "..".
bool IsSinglePathComponent(const QString& name);
