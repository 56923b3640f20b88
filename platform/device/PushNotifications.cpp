/*
 * Keeps one process-wide record, created on first use. A permission request reads it only to warn
 * when it comes before initialising, and is answered either way.
 */
#include "platform/device/PushNotifications.h"

#include "platform/engine/Log.h"
#include "platform/io/BuildSettings.h"

namespace device {
namespace {

struct PushState {
    bool initialized = false;
    std::string appId;
};

PushState& State() {
    static PushState state;
    return state;
}

}  // namespace

void PushNotifications::Initialize(const std::string& appId) {
    State() = {true, appId};
    engine::Log::Info("Push notifications: initialised for app id ", appId);
}

bool PushNotifications::IsInitialized() { return State().initialized; }

// The reference leads to the shared record, so a later Initialize or Reset changes what its holder
// reads.
const std::string& PushNotifications::AppId() { return State().appId; }

void PushNotifications::RequestPermission(const std::function<void(bool granted)>& answer) {
    if (!State().initialized) engine::Log::Warning("Push notifications: permission asked before initialising");
    if (answer) answer(io::BuildSettings::Get("push.permission") == "granted");
}

void PushNotifications::Reset() { State() = {}; }

}  // namespace device
