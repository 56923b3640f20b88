#pragma once
// Every frame, sets the scale and the height of each listed element between its values for the
// biggest and the smallest screen ratio, by the screen's aspect factor (ScreenRatio.h).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "presentation/ScreenRatio.h"

class ScreenAdjuster : public engine::Component {
public:
    float smallestScreenRatio = screenratio::kSmallest;
    float biggestScreenRatio = 0.6f;
    // Parallel lists, set in the scene.
    std::vector<engine::Ref<engine::GameObject>> ObjToAdjustList;
    std::vector<float> maxStatsScaleList, minStatsScaleList, maxStatsPosYList, minStatsPosYList;

    void Update() override;
};
