#pragma once
#include <QString>

// A background image used by a compiled page: its number (from the file name) and its name.
struct __BKG_IMG_Ref {
    qint32 backgroundId = 0;
    QString name;
};
