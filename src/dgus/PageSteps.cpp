#include "dgus/PageSteps.h"

#include "dgus/AnimationImport.h"
#include "common/WorkFolderLayout.h"

namespace L = WorkFolderLayout;

const DwPageSteps& StandardPageSteps()
{
    static const DwPageSteps steps{
        {L::kTpkStandard, {}},
        {L::kTpkReturn, {}},
        {L::kTpkText, {}},
        {L::kTpkVar, {}},
        {L::kTpkPip, {}},
        {L::kTpkRtc, {}},
        {L::kTpkInc, {}},
        {QString(), PlaceAnimations},
        {L::kVarIcon, {}},
        {L::kVarDigRtc, {}},
        {L::kVarText, {}},
        {L::kVarData, {}},
        {L::kVarWordArt, {}},
        {L::kVarSlider, {}},
        {L::kVpkPip, {}},
        {L::kVpkStandard, {}},
        {L::kVpkText, {}},
        {L::kVarBit, {}},
        {L::kVarAniImage, {}},
        {L::kVpkRtc, {}},
        {L::kVarGraphic, {}},
        {L::kVarQr, {}},
    };
    return steps;
}
