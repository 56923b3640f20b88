#pragma once
// The boot scene's one job: load the main scene on its first physics step.
#include "platform/engine/Component.h"

class ReloadMainScene : public engine::Component {
public:
    bool isInited = false;
    void FixedUpdate() override;
};
