/*
 * Computes one factor from the screen ratio on enabling, and from it sets the height of each
 * referenced element and the header's scale. The flag set at the end stops later enables from
 * repeating this.
 */
#include "presentation/SelectCharacterScreenElmntsAdj.h"

#include "platform/engine/Log.h"

namespace {

void SetHeight(const engine::Ref<engine::GameObject>& element, float y) {
    if (element) element->rect.anchoredPosition.y = y;
}

}  // namespace

void SelectCharacterScreenElmntsAdj::OnEnable() {
    // A window resized after the placement moves nothing; isReposed has to be cleared for the next
    // enable to place the elements anew.
    if (isReposed) return;
    const auto ratio = screenratio::Current();
    if (!ratio) return;
    scrRatio = *ratio;
    const float k = screenratio::Factor(scrRatio, smallestScreenRatio, biggestScreenRatio);
    engine::Log::Info("scrRatio: ", scrRatio);
    engine::Log::Info("k: ", k);
    using screenratio::Between;
    // The max values belong to the biggest ratio, even where they are the lower numbers: a factor
    // of 0.5 gives -695 + 0.5 * 417 = -486.5.
    SetHeight(numOfRoundsImgT, Between(maxNumOfRoundsY, minNumOfRoundsY, k));
    SetHeight(headerTxtT, Between(maxHeaderY, minHeaderY, k));
    if (headerTxtT) {
        const float scale = Between(maxHeaderScale, minHeaderScale, k);
        headerTxtT->rect.localScale = {scale, scale, 0};
    }
    SetHeight(fightButtonT, Between(maxFightButtonY, minFightButtonY, k));
    SetHeight(selectedTypeT, Between(maxSelectedTypeY, minSelectedTypeY, k));
    SetHeight(gridT, Between(maxGridY, minGridY, k));
    SetHeight(pointsT, Between(maxPointsY, minPointsY, k));
    // Uses the pair of pointsT, so changing those values moves both elements.
    SetHeight(pointsCalcExplanBtnT, Between(maxPointsY, minPointsY, k));
    SetHeight(pointsCalcPopupT, Between(maxPointsCalcPopupY, minPointsCalcPopupY, k));
    isReposed = true;
}
