#pragma once
// The pictures of the element kinds: one pictogram a kind, shared by the tool buttons, the tool
// cursors and the kind filter.
#include <QIcon>
#include <QString>

// The picture name of an element kind ("tool-touch-key"); empty for a code that is no element
// kind with a tool of its own.
QString ElementPictureName(int kind);
// The picture of an element kind as an icon; null where the kind has no picture.
QIcon ElementIcon(int kind);
