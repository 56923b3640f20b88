/*
 * Fetches remote values and copies them into the public fields. Awake adds the listener before it
 * starts the fetch, so the answer cannot arrive unheard. The listener captures this component,
 * which is why OnDestroy removes it by its stored id.
 */
#include "services/RemoteConfigCtrl.h"

#include "platform/engine/Log.h"

namespace {

nlohmann::ordered_json UserAttributes() { return {{"expansionFlag", false}}; }

// These zeros go out with the fetch and are not the fallbacks, which ApplyRemoteSettings passes
// itself.
nlohmann::ordered_json AppAttributes() {
    return {{"videoAdDuration", 0.0f}, {"imageAdDuration", 0.0f}, {"textAdDuration", 0.0f}};
}

}  // namespace

void RemoteConfigCtrl::Awake() {
    listener_ = client_.onFetchCompleted().Add([this](const device::ConfigResponse& r) { ApplyRemoteSettings(r); });
    StartCoroutine(client_.FetchConfigs(UserAttributes(), AppAttributes()));
}

void RemoteConfigCtrl::OnDestroy() { client_.onFetchCompleted().Remove(listener_); }

void RemoteConfigCtrl::ApplyRemoteSettings(const device::ConfigResponse& configResponse) {
    switch (configResponse.requestOrigin) {
        case device::ConfigOrigin::Remote:
            engine::Log::Info("New settings loaded this session; update values accordingly.");
            // The fallback arguments repeat the fields' initial values and must be kept in step
            // with them.
            videoAdDuration = client_.GetFloat("videoAdDuration", 30);
            imageAdDuration = client_.GetFloat("imageAdDuration", 10);
            textAdDuration = client_.GetFloat("textAdDuration", 10);
            test = client_.GetBool("Test", false);
            break;
        // This origin and the next change no field, so the lines logged below show what the fields
        // already held.
        case device::ConfigOrigin::Cached:
            engine::Log::Info("No settings loaded this session; using cached values from a previous session.");
            break;
        case device::ConfigOrigin::Default:
            engine::Log::Info("No settings loaded this session; using default values.");
            break;
    }
    engine::Log::Info("videoAdDuration: ", videoAdDuration);
    engine::Log::Info("imageAdDuration: ", imageAdDuration);
    engine::Log::Info("textAdDuration: ", textAdDuration);
    engine::Log::Info("test: ", test ? "True" : "False");
    engine::Log::Info("configResponse status: ", device::ToString(configResponse.status));
}
