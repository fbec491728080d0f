/*
 * Lists, in a fixed order, the steps an import runs for a page. Each step pairs a kind folder with
 * the function that reads that folder's file for one page number and turns it into page elements.
 * The animation step has no folder and sits eighth, between the touch keys and the display
 * variables.
 */
#include "dgus/PageSteps.h"

#include "dgus/AnimationImport.h"
#include "dgus/ClockConversions.h"
#include "dgus/DisplayConversions.h"
#include "dgus/KeyConversions.h"
#include "common/WorkFolderLayout.h"

namespace L = WorkFolderLayout;

const DwPageSteps& StandardPageSteps()
{
    // A function-local static, built on the first call, so every caller gets a reference to the
    // same table.
    static const DwPageSteps steps{
        {L::kTpkStandard, ImportTpkStandard},
        {L::kTpkReturn, ImportTpkReturn},
        {L::kTpkText, ImportTpkText},
        {L::kTpkVar, ImportTpkVar},
        {L::kTpkPip, ImportTpkPip},
        {L::kTpkRtc, ImportTpkRtc},
        {L::kTpkInc, ImportTpkInc},
        {QString(), PlaceAnimations},
        {L::kVarIcon, ImportVarIcon},
        {L::kVarDigRtc, ImportDigRtc},
        {L::kVarText, ImportVarText},
        {L::kVarData, ImportVarData},
        {L::kVarWordArt, ImportWordArt},
        {L::kVarSlider, ImportSlider},
        {L::kVpkPip, ImportVpkPip},
        {L::kVpkStandard, ImportVpkStandard},
        {L::kVpkText, ImportVpkText},
        {L::kVarBit, ImportVarBit},
        {L::kVarAniImage, ImportAniImage},
        {L::kVpkRtc, ImportVpkRtc},
        {L::kVarGraphic, ImportGraphic},
        {L::kVarQr, ImportVarQr},
    };
    return steps;
}
