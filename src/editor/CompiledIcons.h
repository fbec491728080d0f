#pragma once
// Icon files that the build makes from other pictures: pressed looks cut from backgrounds and
// transparent icons baked onto their page background. The element operations that use them are
// members of CPageElement (MakePressIcon, BakeIconOnBackground, BakeIconRangeOnBackground).
#include <QString>
#include <QtGlobal>

#include "pictures/PixelRect.h"

class CPageElement;
class PageBuildProject;
struct Rgb565File;
struct Rgb565Image;

// Generated icons are numbered from the icon table's counter plus the build's count; baked
// icons add this offset.
constexpr int kBakedIconIdOffset = 5000;
constexpr int kMaxIconId = 9999;

// How output lines name an element: its kind's name and its id ("Static Icon 3").
QString ElementTitle(const CPageElement& element);

// The next generated icon id: the icon table's counter + offset + the build's count, the count
// growing by one. An id the module's file names cannot hold (above 9999), or one already
// written in this build, is refused with an ERROR line naming the page and element: -1.
int TakeGeneratedIconId(PageBuildProject& project, int offset, const QString& pageName,
                        const CPageElement& element);

// Writes "DI%04d.bin" with the new id into the output folder: the icon (an icon file image, its
// header included) with every pixel equal to the key word replaced: by the background pixel at
// the same place of the screen (the icon's top-left corner at rect's), where the background
// reaches, or, without a background, by the fill word. 1 when written; 0 when the icon is
// missing or too short for its size, or the file cannot be written.
int WriteBakedIcon(int newId, const Rgb565Image* background, const Rgb565File& icon, quint16 keyWord,
                   quint16 fillWord, const PixelRect& rect, const QString& outputFolder);
