#pragma once
// Scales its object evenly so that its own size fits inside its parent's rectangle, never above its
// natural size; it follows the parent as the window's shape changes. Children scale with it, so a
// drawing laid out in fixed units (a wheel with its texts and pointer) keeps its proportions.
#include "platform/engine/Component.h"

class FitInParent : public engine::Component {
public:
    void Update() override;
};
