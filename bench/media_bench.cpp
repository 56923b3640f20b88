// Media costs: a 640 × 360, 30 fps question video decoded and turned into its texture, per video frame;
// the main scene's question screen drawn offscreen while that video plays in it; and the share of one
// core that mixing music, one effect and a voice clip takes on SDL's audio thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "bench/support/ShownQuestion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/MainLoop.h"
#include "platform/io/DataFolder.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/AudioSource.h"
#include "platform/media/VideoPlayer.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/ui/Image.h"
#include "presentation/CheckUpdateVideo.h"
#include "tests/support/TempFolders.h"
#include "tests/support/TestVideo.h"

namespace {

constexpr testsupport::TestVideoSpec kQuestionVideo{.width = 640, .height = 360, .framesPerSecond = 30, .frames = 300};

std::filesystem::path MakeVideo() {
    const auto file = io::DataFolder::Path() / "bench-video.mkv";
    return testsupport::EncodeTestVideo(file, kQuestionVideo) ? file : std::filesystem::path();
}

// Keeps the video going past its end.
void KeepPlaying(media::VideoPlayer& player) {
    if (player.isFinished()) player.Play();
}

void BM_QuestionVideoFrameDecode(benchmark::State& state) {
    engine::LogCapture quiet;
    io::TempDataFolder data;
    engine::MainLoop loop;
    const auto file = MakeVideo();
    auto* object = engine::GameObject::Create("Video");
    auto* player = object->AddComponent<media::VideoPlayer>();
    player->targetImage = object->AddComponent<ui::Image>();
    if (file.empty() || !player->Open(file.string())) {
        state.SkipWithError("no video");
        return;
    }
    for (auto _ : state) {
        loop.Step(1.0 / 30.0);  // one video frame is due each step
        KeepPlaying(*player);
    }
}
BENCHMARK(BM_QuestionVideoFrameDecode)->Unit(benchmark::kMillisecond);

void BM_QuestionScreenWithVideoFrame(benchmark::State& state) {
    bench::ShownQuestion game;
    if (!game.failure().empty()) {
        state.SkipWithError(game.failure().c_str());
        return;
    }
    const auto file = MakeVideo();
    auto* questionScreen = engine::GameObject::Find("MainCanvas/QuizCanvases/QuestionScreen");
    auto* view = questionScreen ? questionScreen->FindChild("QuestionVideo") : nullptr;
    auto screen = render::OffscreenBackend::Create(1080, 1920);
    if (file.empty() || !view || !screen) {
        state.SkipWithError("no video view or screen");
        return;
    }
    view->SetActive(true);
    view->GetComponent<CheckUpdateVideo>()->PlayQuizVideo(file.string());
    auto* player = view->GetComponent<media::VideoPlayer>();
    screen->Draw();
    for (auto _ : state) {
        game.Frame();  // a 60 Hz game frame: a new video frame every other one
        screen->Draw();
        KeepPlaying(*player);
    }
}
BENCHMARK(BM_QuestionScreenWithVideoFrame)->Unit(benchmark::kMillisecond);

// Wall time is the clock; the counter is the process's CPU time over it while the main thread waits.
void BM_MixingMusicEffectAndVoice(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::MainLoop loop;
    // The disk driver writes every mixed buffer (here to nowhere), at the device's pace.
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    if (!media::AudioMixer::Open("disk")) {
        state.SkipWithError("no mixer");
        return;
    }
    auto* object = engine::GameObject::Create("Sound");
    const char* clips[] = {"Sounds/QuizBG.ogg", "Sounds/CorrectAns.ogg", "Sounds/RegistrationBtn.ogg"};
    for (const char* clip : clips) {
        auto* source = engine::GameObject::Create(clip, object)->AddComponent<media::AudioSource>();
        source->clip = media::AudioClip::LoadResource(clip);
        source->loop = true;
        source->Play();
    }
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        timespec start{}, end{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
        const auto wallStart = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        cpu += static_cast<double>(end.tv_sec - start.tv_sec) + static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e9;
    }
    state.counters["cpu_percent_of_one_core"] = 100 * cpu / wall;
    engine::Destroy(object);
    loop.Step(1.0 / 60);
    media::AudioMixer::Close();
}
BENCHMARK(BM_MixingMusicEffectAndVoice)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
