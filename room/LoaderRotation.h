#pragma once
// A spinner: turns its object by `speed` degrees about z on every physics step.
#include "platform/engine/Component.h"

class LoaderRotation : public engine::Component {
public:
    float speed = 1;
    void FixedUpdate() override;
};
