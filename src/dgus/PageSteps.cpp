#include "dgus/PageSteps.h"

#include "dgus/AnimationImport.h"
#include "dgus/ClockConversions.h"
#include "dgus/DisplayConversions.h"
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
        {L::kTpkRtc, ImportTpkRtc},
        {L::kTpkInc, {}},
        {QString(), PlaceAnimations},
        {L::kVarIcon, ImportVarIcon},
        {L::kVarDigRtc, ImportDigRtc},
        {L::kVarText, ImportVarText},
        {L::kVarData, ImportVarData},
        {L::kVarWordArt, ImportWordArt},
        {L::kVarSlider, ImportSlider},
        {L::kVpkPip, {}},
        {L::kVpkStandard, {}},
        {L::kVpkText, {}},
        {L::kVarBit, ImportVarBit},
        {L::kVarAniImage, ImportAniImage},
        {L::kVpkRtc, ImportVpkRtc},
        {L::kVarGraphic, ImportGraphic},
        {L::kVarQr, ImportVarQr},
    };
    return steps;
}
