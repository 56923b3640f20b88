#pragma once
// The push-notification client. Nothing in the system sends or shows a notification, so initialising only
// remembers the application id, and a permission request is answered from the build setting
// "push.permission" ("granted"; anything else refuses), on the caller's thread, at once.
#include <functional>
#include <string>

namespace device {

class PushNotifications {
public:
    static void Initialize(const std::string& appId);
    static bool IsInitialized();
    static const std::string& AppId();
    // Calls `answer` with true when permission is granted.
    static void RequestPermission(const std::function<void(bool granted)>& answer);
    static void Reset();  // forgets the initialisation (tests)
};

}  // namespace device
