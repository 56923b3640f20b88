// The game's entry point: reads the command line and build settings, loads the first scene and runs
// the main loop until the player quits.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/DataFolder.h"
#include "scenes/SceneCatalog.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnStopSignal(int) { stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
    CommandLine options;
    if (const auto error = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), options)) {
        std::fprintf(stderr, "quiz: %s\n", error->c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (options.dataDir) io::DataFolder::SetPath(*options.dataDir);
    io::BuildSettings::Load();
    for (const auto& [key, value] : options.settings) io::BuildSettings::Override(key, value);

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    engine::MainLoop loop;
    scenes::RegisterAll(loop.scenes());
    const std::string first = options.scene.value_or(scenes::kMainGame);
    if (!loop.scenes().LoadScene(first)) {
        std::fprintf(stderr, "quiz: no scene named '%s'\n", first.c_str());
        return 2;
    }
    engine::Log::Info("quiz: running headless, data folder ", io::DataFolder::Path().string(), ", time scale ",
                      options.timeScale);
    loop.onUpdate.Add([&] {
        const bool timeUp = options.quitAfterSeconds && loop.time().time >= *options.quitAfterSeconds;
        if ((timeUp || stopRequested) && !loop.quitRequested()) loop.Quit();
    });
    loop.Run(options.timeScale);
    engine::Log::Info("quiz: stopped after ", loop.time().frameCount, " frames, ", loop.time().time, " s of game time");
    return 0;
}
