#pragma once
// The display's orientation report: "true" (landscape) or "false" (portrait) asks the quiz screen for
// that layout; any other text is ignored.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "presentation/CheckWebGLQuizUI.h"

class DeviceOrientation : public engine::Component {
public:
    engine::Ref<CheckWebGLQuizUI> quizWebGLUIRef;  // scene data

    void IsWebGLOrientationLandscape(const std::string& recvdOrientation);
};
