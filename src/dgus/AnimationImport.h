#pragma once
// The animations of a DGUS import: the animation icons of "VAR/ANI_ICON/" become animation
// packages whose frames are copied from "ICON/", and on each page its records become Animation
// elements.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "dgus/ProjectLists.h"

class CProjectManager;
class CWorkArea;
class DwConversionContext;

struct DwAnimationImport {
    std::vector<DwAniList> placed; // every line that has an animation, with its id and rectangle
    QStringList packages;          // "ANI%03d" of each package made, in the order made
    QString failedFile;            // a frame that could not be copied; the import stops
    bool Failed() const { return !failedFile.isEmpty(); }
};

// Reads every file of "VAR/ANI_ICON/" in name order. A line whose library and frame range an
// earlier line has shares that line's package and size; any other makes a new package with the
// frames "<library>_<index>.bmp" that "ICON/" holds, its size that of the first frame (0 x 0
// without frames). The problems of the files and of lines left out go to `report`.
DwAnimationImport ImportAnimations(CProjectManager& project, const QString& workFolder,
                                   const std::function<void(const DwProblem&)>& report);

// The page step: every record of the page number becomes an Animation element of the page,
// until the page holds its Animation limit (the rest with a WARNING each).
void PlaceAnimations(DwConversionContext& context, CWorkArea& page, int pageNumber);
