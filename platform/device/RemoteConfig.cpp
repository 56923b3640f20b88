/*
 * Fetches a JSON object of settings and answers typed reads from it. FetchConfigs posts the
 * attributes and hands the outcome to Complete on every path, including when no address is set.
 * Complete picks the source, the fresh answer first and then the cached file, replaces values_ as
 * a whole and only then raises the event, so listeners already read the new values. ReadObject
 * guards both sources, which keeps values_ an object for the key lookups.
 */
#include "platform/device/RemoteConfig.h"

#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/net/http/HttpClient.h"

namespace device {
namespace {

std::optional<nlohmann::ordered_json> ReadObject(const std::string& text) {
    auto value = io::ParseJson(text);
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

std::filesystem::path CachePath() { return io::DataFolder::Path() / RemoteConfigClient::kCacheFile; }

}  // namespace

// Defined here, where HttpClient is a complete type; the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
RemoteConfigClient::RemoteConfigClient() = default;
RemoteConfigClient::~RemoteConfigClient() = default;

// The attributes are taken by value so the coroutine frame owns them. Members are used again after
// the co_await, so the client must outlive a running fetch.
engine::Routine RemoteConfigClient::FetchConfigs(nlohmann::ordered_json userAttributes,
                                                 nlohmann::ordered_json appAttributes) {
    const std::string url = io::BuildSettings::Get("remoteConfig.url");
    if (url.empty()) {
        engine::Log::Info("Remote settings: no address set");
        Complete(ConfigRequestStatus::Failed, nullptr);
        co_return;
    }
    if (!http_) http_ = std::make_unique<net::HttpClient>(engine::MainLoop::Current());
    nlohmann::ordered_json body;
    body["userAttributes"] = std::move(userAttributes);
    body["appAttributes"] = std::move(appAttributes);
    auto request = http_->PostJson(url, io::DumpJson(body, false));
    co_await *request;
    if (request->isNetworkError() || request->isHttpError()) {
        engine::Log::Warning("Remote settings: fetch failed: ", request->error());
        Complete(ConfigRequestStatus::Failed, nullptr);
        co_return;
    }
    const std::string answer = request->text();
    Complete(ConfigRequestStatus::Success, &answer);
}

void RemoteConfigClient::Complete(ConfigRequestStatus status, const std::string* answer) {
    ConfigResponse response{ConfigOrigin::Default, status};
    // The raw text is cached only once it has parsed as an object, so a bad answer such as "[1]"
    // never overwrites the last good copy. That answer turns Success into Failed, yet the origin
    // can still be Cached.
    if (auto fresh = answer ? ReadObject(*answer) : std::nullopt) {
        values_ = std::move(*fresh);
        response.requestOrigin = ConfigOrigin::Remote;
        io::Files::WriteAtomically(CachePath(), *answer);
    } else {
        if (answer) {
            engine::Log::Warning("Remote settings: the answer is not a JSON object");
            response.status = ConfigRequestStatus::Failed;
        }
        const auto kept = io::Files::ReadAll(CachePath());
        if (auto cached = kept ? ReadObject(*kept) : std::nullopt) {
            values_ = std::move(*cached);
            response.requestOrigin = ConfigOrigin::Cached;
        }
    }
    onFetchCompleted_.Raise(response);
}

float RemoteConfigClient::GetFloat(std::string_view key, float fallback) const {
    const auto found = values_.find(key);
    // Any JSON number counts, so 3 reads as 3.0f, while the string "3" gives the fallback.
    return found != values_.end() && found->is_number() ? found->get<float>() : fallback;
}

bool RemoteConfigClient::GetBool(std::string_view key, bool fallback) const {
    const auto found = values_.find(key);
    return found != values_.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

const char* ToString(ConfigOrigin origin) {
    switch (origin) {
        case ConfigOrigin::Remote: return "Remote";
        case ConfigOrigin::Cached: return "Cached";
        case ConfigOrigin::Default: break;
    }
    return "Default";
}

const char* ToString(ConfigRequestStatus status) {
    return status == ConfigRequestStatus::Success ? "Success" : "Failed";
}

}  // namespace device
