#pragma once
// The text that pages, elements, page events and VP texts store for a reference that names
// nothing (no background, page, picture or VP).
#include <QString>

inline const QString kNoReference = QStringLiteral("None");
