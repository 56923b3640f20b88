#pragma once
// What tells the quiz screen its orientation on a desktop: the window's shape (landscape when it is at
// least as wide as high) at start and on every resize, and the display's own orientation report where it
// gives one. A minimised window tells nothing.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "presentation/CheckWebGLQuizUI.h"
#include "presentation/DeviceOrientation.h"

class ScreenShapeBridge : public engine::Component {
public:
    engine::Ref<CheckWebGLQuizUI> quizUI;               // scene data
    engine::Ref<DeviceOrientation> deviceOrientation;  // scene data

    void Start() override;

private:
    void Tell();
};
