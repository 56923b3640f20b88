/*
 * Keeps the build's settings as text in one process-wide map. Load fills it from a JSON resource,
 * Override puts single values on top, and Get and GetInt look them up with a fallback. Nothing
 * here locks the map, so callers must not change it while another thread reads it.
 */
#include "platform/io/BuildSettings.h"

#include <charconv>

#include "platform/engine/Log.h"
#include "platform/io/Json.h"
#include "platform/io/Resources.h"

namespace io {

// A function-local static, so the map exists by its first use, even during static initialisation.
std::map<std::string, std::string, std::less<>>& BuildSettings::Values() {
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}

void BuildSettings::Load() {
    const auto text = Resources::LoadText("config/build-settings");
    if (!text) {
        engine::Log::Warning("Build settings not found; using defaults");
        return;
    }
    std::string error;
    const auto json = ParseJson(*text, &error);
    if (!json || !json->is_object()) {
        engine::Log::Error("Build settings unreadable: ", error);
        return;
    }
    // try_emplace keeps a key that is already present, so an Override made before Load wins over
    // the file. Values other than strings and whole numbers are skipped.
    for (const auto& [key, value] : json->items()) {
        if (value.is_string())
            Values().try_emplace(key, value.get<std::string>());
        else if (value.is_number_integer())
            Values().try_emplace(key, std::to_string(value.get<long long>()));
    }
}

void BuildSettings::Override(const std::string& key, const std::string& value) { Values()[key] = value; }

std::string BuildSettings::Get(std::string_view key, std::string_view fallback) {
    const auto it = Values().find(key);
    return it == Values().end() ? std::string(fallback) : it->second;
}

// The whole text must be a number: "8080" gives 8080, while "8080x", an empty value or one too big
// for int gives the fallback.
int BuildSettings::GetInt(std::string_view key, int fallback) {
    const std::string text = Get(key);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

void BuildSettings::Reset() { Values().clear(); }

}  // namespace io
