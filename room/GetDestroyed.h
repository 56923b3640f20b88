#pragma once
// Removes its object `lifetime` seconds after it starts.
#include "platform/engine/Component.h"

class GetDestroyed : public engine::Component {
public:
    float lifetime = 1;
    void Start() override;
};
