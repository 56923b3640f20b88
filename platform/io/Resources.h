#pragma once
// Built-in resources from assets/, named by path without extension ("Quiz/DefaultQuestions"). The root is the
// QUIZ_ASSETS environment variable when set, else the build's QUIZ_ASSETS_DIR.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace io {

class Resources {
public:
    static std::filesystem::path Root();
    // Tries <root>/<path>.json, then .txt, then the exact name. nullopt when none exists (silently) or the path
    // would leave the root (logged).
    static std::optional<std::string> LoadText(std::string_view resourcePath);
    // Pictures: tries .png, then .jpg, then the exact name.
    static std::optional<std::string> LoadBytes(std::string_view resourcePath);
};

}  // namespace io
