/*
 * Adds the screenshot, remote settings and push components to the managers object and connects the
 * share button to the first of them; if the object has no Button, the click is simply not
 * connected.
 */
#include "scenes/DeviceServices.h"

#include "platform/ui/Button.h"
#include "services/PushNotificationInit.h"
#include "services/RemoteConfigCtrl.h"
#include "services/ScreenshotShare.h"

namespace scenes {

void BuildDeviceServices(engine::GameObject& managers, engine::GameObject& shareButton) {
    engine::Ref<ScreenshotShare> share(managers.AddComponent<ScreenshotShare>());
    if (auto* button = shareButton.GetComponent<ui::Button>()) button->onClick.Add([share] {
            if (share) share->ShareScreenShotBtn();
        });
    managers.AddComponent<RemoteConfigCtrl>();
    managers.AddComponent<PushNotificationInit>();
}

}  // namespace scenes
