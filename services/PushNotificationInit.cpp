/*
 * Reads the application id on construction and passes it to the client in Start before asking for
 * permission, so appID must be final by then.
 */
#include "services/PushNotificationInit.h"

#include "platform/device/PushNotifications.h"
#include "platform/engine/Log.h"
#include "platform/io/BuildSettings.h"

PushNotificationInit::PushNotificationInit() : appID(io::BuildSettings::Get("push.appId")) {}

void PushNotificationInit::Start() {
    device::PushNotifications::Initialize(appID);
    device::PushNotifications::RequestPermission([](bool granted) {
        engine::Log::Info("Notification permission ", granted ? "granted" : "refused");
    });
}
