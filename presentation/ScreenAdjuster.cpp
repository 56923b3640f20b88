/*
 * Writes scale and y on every update, so a value set elsewhere on a listed element is soon
 * replaced; x stays untouched.
 */
#include "presentation/ScreenAdjuster.h"

#include <algorithm>

void ScreenAdjuster::Update() {
    const auto ratio = screenratio::Current();
    if (!ratio) return;
    const float k = screenratio::Factor(*ratio, smallestScreenRatio, biggestScreenRatio);
    screenratio::ScaleBetween(ObjToAdjustList, maxStatsScaleList, minStatsScaleList, k);
    // Positions have their own count, so with short position lists the remaining elements are
    // scaled but not moved.
    const size_t count = std::min({ObjToAdjustList.size(), maxStatsPosYList.size(), minStatsPosYList.size()});
    for (size_t i = 0; i < count; ++i)
        if (engine::GameObject* element = ObjToAdjustList[i].get())
            element->rect.anchoredPosition.y = screenratio::Between(maxStatsPosYList[i], minStatsPosYList[i], k);
}
