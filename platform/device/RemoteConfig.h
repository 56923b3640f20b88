#pragma once
// Remote settings: a JSON object of keys fetched from the address of the build setting "remoteConfig.url". The
// fetch posts the caller's two attribute records as {"userAttributes": ..., "appAttributes": ...}. A good answer
// is kept in <data folder>/remote-config.json; when a later fetch fails, that copy answers ("cached"), and with
// no copy the callers' defaults do ("default").
//   engine::Routine r = client.FetchConfigs(user, app);   // raises onFetchCompleted once when done
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/ListenerList.h"
#include "platform/engine/Routine.h"

namespace net {
class HttpClient;
}

namespace device {

enum class ConfigOrigin { Default, Cached, Remote };
enum class ConfigRequestStatus { Success, Failed };

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
    ConfigRequestStatus status = ConfigRequestStatus::Failed;
};

class RemoteConfigClient {
public:
    static constexpr std::string_view kCacheFile = "remote-config.json";

    RemoteConfigClient();
    ~RemoteConfigClient();

    engine::ListenerList<void(const ConfigResponse&)>& onFetchCompleted() { return onFetchCompleted_; }
    engine::Routine FetchConfigs(nlohmann::ordered_json userAttributes, nlohmann::ordered_json appAttributes);

    // Typed reads of the values in effect; `fallback` when the key is missing or of another type.
    float GetFloat(std::string_view key, float fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;

private:
    void Complete(ConfigRequestStatus status, const std::string* answer);

    std::unique_ptr<net::HttpClient> http_;
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
    engine::ListenerList<void(const ConfigResponse&)> onFetchCompleted_;
};

const char* ToString(ConfigOrigin origin);
const char* ToString(ConfigRequestStatus status);

}  // namespace device
