#pragma once
// Starts the push-notification client with the build's application id ("push.appId") and asks the player for
// permission to show notifications; the answer is only logged.
#include <string>

#include "platform/engine/Component.h"

class PushNotificationInit : public engine::Component {
public:
    std::string appID;  // set when the component is created, from the build setting

    PushNotificationInit();
    void Start() override;
};
