// The game's entry point: reads the command line and build settings, loads the first scene and runs
// the main loop until the player quits.
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/device/ShareSheet.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/DataFolder.h"
#include "platform/media/AudioMixer.h"
#include "platform/net/room/NetworkRoomClient.h"
#include "platform/net/room/Room.h"
#include "platform/render/Backend.h"
#include "platform/render/Display.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/WindowBackend.h"
#include "platform/ui/InputScript.h"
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

    // With a room server set, every device meets on quiz-server; otherwise the in-process service.
    std::unique_ptr<net::RoomClient> roomClient = net::MakeRoomClientFor(io::BuildSettings::Get("room.server"));
    if (roomClient) net::Room::SetClient(roomClient.get());
    // Sound plays on the system's device in a window; headless it is mixed on SDL's dummy driver.
    const bool audible = !options.headless && render::HasDisplay() && media::AudioMixer::Open(nullptr);
    if (!audible) media::AudioMixer::EnsureOpen();
    engine::MainLoop loop;
    net::Room::PollEachFrame(loop);
    scenes::RegisterAll(loop.scenes());
    const std::string first = options.scene.value_or(scenes::kBoot);
    if (!loop.scenes().LoadScene(first)) {
        std::fprintf(stderr, "quiz: no scene named '%s'\n", first.c_str());
        return 2;
    }
    // A window shows every frame; headless, a screenshot is drawn offscreen once, at exit.
    const bool wantsWindow = !options.headless && render::HasDisplay();
    if (!options.headless && !wantsWindow) engine::Log::Info("No display found: running headless");
    std::unique_ptr<render::Backend> screen;
    if (wantsWindow) screen = render::WindowBackend::Open(loop, io::BuildSettings::Get("gameName", "Quiz"));
    const bool windowed = screen != nullptr;
    device::ShareSheet::UseDesktop(windowed);  // headless, shares are only recorded
    if (!windowed && options.screenshot) screen = render::OffscreenBackend::Create();
    engine::Log::Info("quiz: running ", windowed ? "in a window" : "headless", ", data folder ",
                      io::DataFolder::Path().string(), ", time scale ", options.timeScale);
    if (options.input) {
        auto script = ui::InputScript::Load(*options.input);
        if (!script) {
            std::fprintf(stderr, "quiz: cannot read input script %s\n", options.input->c_str());
            return 2;
        }
        script->Attach(loop);
    }
    loop.onUpdate.Add([&] {
        const bool timeUp = options.quitAfterSeconds && loop.time().time >= *options.quitAfterSeconds;
        if ((timeUp || stopRequested) && !loop.quitRequested()) loop.Quit();
    });
    loop.Run(options.timeScale);
    int status = 0;
    if (options.screenshot) {
        // The backends log why a screenshot could not be made.
        if (screen) screen->Draw();
        if (!screen || !screen->WriteScreenshot(*options.screenshot)) status = 1;
    }
    engine::Log::Info("quiz: stopped after ", loop.time().frameCount, " frames, ", loop.time().time, " s of game time");
    loop.scenes().UnloadAll();  // the scene's room listeners go before the room client
    net::Room::SetClient(nullptr);
    media::AudioMixer::Close();
    return status;
}
