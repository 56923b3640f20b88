#pragma once
// Shows the splash for a fixed time, then the registration canvas, and half a second later offers
// the saved player form.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

class SplashLoader : public engine::Component {
public:
    engine::Ref<engine::GameObject> splashCanvas, registrationCanvas;  // scene data
    float splashActiveDelay = 4.0f;

    void Start() override;
    void SelectMode(const std::string& modeToPlay);

private:
    engine::Routine ShowSplash();
};
