// A whole campaigns download over loopback, fetched, filtered and written into the content tree by the
// main scene, whose frames go on meanwhile at the wall clock's pace: a 5,000-question, two-language
// document with 200 pictures (the content stand-in's content), and the stand-in's small campaign padded
// to the 64 MiB body cap with small values (numbers, short texts, tiny objects) under a key no record
// has. The content is served by a child process, so the device's memory is measured alone. Reports the
// wall time, the frames, the longest frame in CPU time of the main thread, how many frames took over
// 4 ms of it, and the peak resident memory of the process during the download.
// SLOW_FRAMES=1 prints each slow frame with the last two lines logged before it ended.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "content/AutoUpdateFromApiCtrl.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/MainLoop.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/Prefs.h"
#include "platform/net/room/EmbeddedRoomClient.h"
#include "platform/net/room/Room.h"
#include "platform/net/room/RoomCore.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StandinContent.h"
#include "tests/support/TempFolders.h"

namespace {

constexpr size_t kBodyCapBytes = 64u << 20;  // http.maxBodyBytes' default

// The stand-in's content, its campaigns document padded with small values to `padTo` bytes (0: as it is).
testsupport::StandinContent Content(const std::string& base, int questions, int pictures, size_t padTo) {
    auto content = testsupport::MakeStandinContent(base, questions, pictures);
    if (padTo == 0) return content;
    const std::string head = R"({"campaigns":[{)";
    std::string padded = head + R"("metrics":[)";
    const std::string chunk = R"(1,"ab",{"k":2},[3],)";
    const size_t room = padTo - content.document.size() - padded.size() - 64;
    padded.reserve(padTo);
    while (padded.size() + chunk.size() < room) padded += chunk;
    padded += R"(0],)";
    padded.append(content.document, head.size());
    content.document = std::move(padded);
    return content;
}

// A content server in a child process; stopped with this object.
struct ChildServer {
    pid_t pid = -1;
    std::string base;
    double documentMB = 0;

    ChildServer(int questions, int pictures, size_t padTo) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            testsupport::LocalHttpServer server;
            const auto content = Content(server.Url(""), questions, pictures, padTo);
            for (const auto& [path, body] : content.files) server.Serve(path, {200, body, "application/octet-stream"});
            server.Serve("/api/v1/campaigns", {200, content.document, "application/json"});
            const std::string line = server.Url("") + " " + std::to_string(content.document.size()) + "\n";
            if (write(ready[1], line.data(), line.size()) < 0) _exit(1);
            for (;;) pause();
        }
        close(ready[1]);
        std::string line;
        char c = 0;
        while (read(ready[0], &c, 1) == 1 && c != '\n') line += c;
        close(ready[0]);
        const auto blank = line.find(' ');
        if (blank == std::string::npos) return;
        base = line.substr(0, blank);
        documentMB = std::stod(line.substr(blank + 1)) / 1e6;
    }
    ~ChildServer() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);  // SDL turns a SIGTERM into a quit event the child never reads
        waitpid(pid, nullptr, 0);
    }
};

// Peak resident memory of this process since the last reset, in MiB.
double PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_WholeCampaignsDownload(benchmark::State& state) {
    const int questions = static_cast<int>(state.range(0)), pictures = static_cast<int>(state.range(1));
    const size_t padTo = state.range(2) ? kBodyCapBytes : 0;
    for (auto _ : state) {
        engine::LogCapture quiet;
        io::TempDataFolder data;
        io::Prefs::Reload();
        const ChildServer server(questions, pictures, padTo);
        if (server.base.empty()) {
            state.SkipWithError("the content server did not start");
            return;
        }
        io::BuildSettings::Override("content.server", server.base);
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
        loop.Advance(7);  // the scene settles: its start-up loads are done (the voice-over's bundle 6 s in)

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
        ResetPeakResident();
        const double residentBefore = PeakResidentMiB();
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
                std::fprintf(stderr, "slow frame %d%s, %.1f ms, after: %s | %s\n", frames, ended ? " (the last)" : "", frame * 1e3,
                        lines.size() < 2 ? "" : lines[lines.size() - 2].text.substr(0, 100).c_str(),
                        lines.empty() ? "" : lines.back().text.substr(0, 100).c_str());
            }
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        const double peak = PeakResidentMiB();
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
        state.counters["document_MB"] = server.documentMB;
        state.counters["resident_before_MiB"] = residentBefore;
        state.counters["peak_resident_MiB"] = peak;
    }
}
BENCHMARK(BM_WholeCampaignsDownload)
    ->ArgNames({"questions", "pictures", "padded_to_body_cap"})
    ->Args({5000, 200, 0})
    ->Args({12, 4, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
