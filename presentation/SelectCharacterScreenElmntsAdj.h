#pragma once
// Places the elements of the character-selection screen once, the first time it is enabled, between
// their positions for the biggest and the smallest screen ratio. A screen without height (a minimised
// window) places nothing and leaves the placement to the next enable.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "presentation/ScreenRatio.h"

class SelectCharacterScreenElmntsAdj : public engine::Component {
public:
    float smallestScreenRatio = screenratio::kSmallest;
    float biggestScreenRatio = 0.75f;
    // Scene references.
    engine::Ref<engine::GameObject> numOfRoundsImgT, headerTxtT, fightButtonT, selectedTypeT, gridT, pointsT,
        pointsCalcExplanBtnT, pointsCalcPopupT;
    // Values at the biggest ratio, then at the smallest.
    float maxNumOfRoundsY = -695, minNumOfRoundsY = -278;
    float maxHeaderY = -865, minHeaderY = -660;
    float maxHeaderScale = 0.68f, minHeaderScale = 1;
    float maxFightButtonY = 679, minFightButtonY = 256;
    float maxSelectedTypeY = -531, minSelectedTypeY = -733;
    float maxGridY = 250, minGridY = 226;
    float maxPointsY = -204, minPointsY = -396;
    float maxPointsCalcPopupY = 194, minPointsCalcPopupY = 0;

    float scrRatio = 0;
    bool isReposed = false;

    void OnEnable() override;
};
