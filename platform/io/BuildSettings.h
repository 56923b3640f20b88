#pragma once
// Settings of the build (server addresses, product id, game name, mail account): read from the
// built-in resource "config/build-settings.json", overridden by the command line's --set KEY=VALUE.
#include <map>
#include <string>
#include <string_view>

namespace io {

class BuildSettings {
public:
    // Reads the built-in file once; a missing or malformed file is logged and leaves the defaults.
    static void Load();
    static void Override(const std::string& key, const std::string& value);
    static std::string Get(std::string_view key, std::string_view fallback = "");
    static int GetInt(std::string_view key, int fallback);
    static void Reset();  // forgets everything (tests)

private:
    static std::map<std::string, std::string, std::less<>>& Values();
};

}  // namespace io
