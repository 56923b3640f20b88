#pragma once
// Places some objects one way while the screen is portrait and another while it is landscape, for the
// elements that share the screen with both layouts of the quiz (the chat's buttons and panels). It sits on
// an object that stays active, so a placement is right before the element shows; it acts when the
// shape changes, leaving tweens of the elements alone in between.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"

class OrientationPlacements : public engine::Component {
public:
    struct Placement {
        engine::Ref<engine::GameObject> object;
        engine::RectTransform portrait, landscape;
    };
    std::vector<Placement> placements;  // scene data

    void Update() override;

private:
    int landscape_ = -1;  // the shape placed last: -1 none yet
};
