#pragma once
// The result screen's share control: captures the screen at the end of the frame and shares it with a message
// (the game's line and the product's store link, the build setting "store.link").
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class ScreenshotShare : public engine::Component {
public:
    std::string screenshotName = "OneStepScreenshot";
    std::string shareMessageAndroid;  // set when the component is created; the scene may override it

    ScreenshotShare();
    void ShareScreenShotBtn();

private:
    engine::Routine TakeScreenshotAndShare();
};
