#pragma once
// The page driver's steps, in their order: one per DGUS kind folder, and the animations in
// eighth place. Each turns what its kind's file holds for one page number into elements of the
// page.
#include <QString>

#include <functional>
#include <vector>

class CWorkArea;
class DwConversionContext;

struct DwPageStep {
    QString kindFolder; // "TPK/STANDARD"...; empty for the animation step
    std::function<void(DwConversionContext&, CWorkArea&, int pageNumber)> run; // empty: nothing yet
};
using DwPageSteps = std::vector<DwPageStep>;

// The 23 steps of an import.
const DwPageSteps& StandardPageSteps();
