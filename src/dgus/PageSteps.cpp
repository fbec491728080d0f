#include "dgus/PageSteps.h"

#include "dgus/AnimationImport.h"
#include "dgus/KeyConversions.h"
#include "common/WorkFolderLayout.h"

namespace L = WorkFolderLayout;

const DwPageSteps& StandardPageSteps()
{
    static const DwPageSteps steps{
        {L::kTpkStandard, ImportTpkStandard},
        {L::kTpkReturn, ImportTpkReturn},
        {L::kTpkText, ImportTpkText},
        {L::kTpkVar, ImportTpkVar},
        {L::kTpkPip, ImportTpkPip},
        {L::kTpkRtc, {}},
        {L::kTpkInc, ImportTpkInc},
        {QString(), PlaceAnimations},
        {L::kVarIcon, {}},
        {L::kVarDigRtc, {}},
        {L::kVarText, {}},
        {L::kVarData, {}},
        {L::kVarWordArt, {}},
        {L::kVarSlider, {}},
        {L::kVpkPip, ImportVpkPip},
        {L::kVpkStandard, ImportVpkStandard},
        {L::kVpkText, ImportVpkText},
        {L::kVarBit, {}},
        {L::kVarAniImage, {}},
        {L::kVpkRtc, {}},
        {L::kVarGraphic, {}},
        {L::kVarQr, {}},
    };
    return steps;
}
