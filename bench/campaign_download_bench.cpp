// A whole campaigns download over loopback: a 5,000-question, two-language document with 200 pictures
// (the content stand-in's content) fetched, filtered and written into the content tree by the main
// scene, whose frames go on meanwhile at the wall clock's pace. Reports the wall time, the frames,
// the longest frame in CPU time of the main thread, and how many frames took over 4 ms of it.
// SLOW_FRAMES=1 prints each of those frames with the last two lines logged before it ended.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "content/AutoUpdateFromApiCtrl.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/MainLoop.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/Prefs.h"
#include "platform/net/EmbeddedRoomClient.h"
#include "platform/net/Room.h"
#include "platform/net/RoomCore.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StandinContent.h"
#include "tests/support/TempFolders.h"

namespace {

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_WholeCampaignsDownload(benchmark::State& state) {
    const int questions = static_cast<int>(state.range(0)), pictures = static_cast<int>(state.range(1));
    for (auto _ : state) {
        engine::LogCapture quiet;
        io::TempDataFolder data;
        io::Prefs::Reload();
        testsupport::LocalHttpServer server;
        const auto content = testsupport::MakeStandinContent(server.Url(""), questions, pictures);
        for (const auto& [path, body] : content.files) server.Serve(path, {200, body, "application/octet-stream"});
        server.Serve("/api/v1/campaigns", {200, content.document, "application/json"});
        io::BuildSettings::Override("content.server", server.Url(""));
        io::BuildSettings::Override("gameName", "Quillora");
        io::BuildSettings::Override("distributionModel", "B2C");

        engine::MainLoop loop;
        net::RoomCore core;
        net::EmbeddedRoomClient client(core);
        net::Room::SetClient(&client);
        net::Room::PollEachFrame(loop);
        scenes::RegisterAll(loop.scenes());
        loop.scenes().LoadScene(scenes::kMainGame);
        loop.Step(1.0 / 60.0);
        engine::Destroy(engine::FindObjectOfType<AutoUpdateFromApiCtrl>(true));
        loop.Advance(1);  // the scene settles: the start-up loads are done

        bool ended = false, succeeded = false;
        const auto token = UpdateDataParser::onUpdateFinished.Add([&](bool ok, const std::string&) {
            ended = true;
            succeeded = ok;
        });
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto last = start;
        double longest = 0;
        int frames = 0, over4ms = 0;
        UpdateDataParser::Instance->DownloadCampainsUpdData();
        while (!ended && Clock::now() - start < std::chrono::minutes(5)) {
            const auto now = Clock::now();
            const double cpu = ThreadCpuSeconds();
            loop.Step(std::max(1e-3, std::chrono::duration<double>(now - last).count()));
            const double frame = ThreadCpuSeconds() - cpu;
            last = now;
            ++frames;
            longest = std::max(longest, frame);
            over4ms += frame > 0.004;
            if (frame > 0.004 && std::getenv("SLOW_FRAMES")) {
                const auto& lines = quiet.Lines();
                std::fprintf(stderr, "slow frame %.1f ms after: %s | %s\n", frame * 1e3,
                        lines.size() < 2 ? "" : lines[lines.size() - 2].text.substr(0, 100).c_str(),
                        lines.empty() ? "" : lines.back().text.substr(0, 100).c_str());
            }
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        UpdateDataParser::onUpdateFinished.Remove(token);
        loop.scenes().UnloadAll();
        net::Room::SetClient(nullptr);
        io::BuildSettings::Reset();
        if (!succeeded) {
            state.SkipWithError("the download did not succeed");
            return;
        }
        state.SetIterationTime(wall);
        state.counters["frames"] = frames;
        state.counters["longest_frame_ms"] = longest * 1e3;
        state.counters["frames_over_4ms"] = over4ms;
        state.counters["document_MB"] = static_cast<double>(content.document.size()) / 1e6;
    }
}
BENCHMARK(BM_WholeCampaignsDownload)
    ->Args({5000, 200})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
