#pragma once
// The game's command line.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct CommandLine {
    bool headless = false;
    bool help = false;
    std::optional<std::filesystem::path> dataDir;
    double timeScale = 1;
    std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE, in order
    std::optional<std::filesystem::path> screenshot;
    std::optional<double> quitAfterSeconds;                      // game time
    std::optional<std::string> scene;
    std::optional<std::filesystem::path> input;                  // scripted player input

    // Fills `out` from the arguments; on bad input returns a one-line error and leaves `out` partly set.
    static std::optional<std::string> Parse(const std::vector<std::string>& args, CommandLine& out);
    static const char* Usage();
};
