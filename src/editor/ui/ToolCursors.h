#pragma once
#include <QCursor>

// The canvas cursor of an armed element tool: a cross at the hot spot with the kind's picture
// beside it, one look per kind; the arrow for the selection tool and codes without a tool.
QCursor ToolCursor(int kind);
