#include "services/PostDataCtrl.h"

#include "platform/engine/Log.h"

void PostDataCtrl::CreateUserReports() { engine::Log::Info("Session report: building is not available in this build"); }

void PostDataCtrl::POST(const std::string& address) {
    engine::Log::Info("Session report: not posted to ", address, " (not available in this build)");
}
