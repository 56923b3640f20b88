/*
 * Interpolates only the scale of the listed elements and leaves their positions alone; a screen
 * without a size changes nothing.
 */
#include "presentation/ScreenAdjusterQuizView.h"

void ScreenAdjusterQuizView::Update() {
    if (const auto ratio = screenratio::Current())
        screenratio::ScaleBetween(ObjToAdjustList, maxStatsScaleList, minStatsScaleList,
                                  screenratio::Factor(*ratio, smallestScreenRatio, biggestScreenRatio));
}
