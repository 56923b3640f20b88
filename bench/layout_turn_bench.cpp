// The window turned from portrait (540 × 960) to landscape (960 × 540) while a question is shown: the
// screen's new size reaches the quiz screen, its landscape layout is applied and the next frame drawn.
// "frames" counts the frames stepped until the answers stand in two columns in the drawn layout (the goal:
// at most 2); the way back to portrait is not timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/support/ShownQuestion.h"
#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/ui/CanvasSpace.h"

namespace {

constexpr const char* kAnswers = "MainCanvas/QuizCanvases/QuestionScreen/";

bool AnswersSideBySide() {
    const auto* first = engine::GameObject::Find(std::string(kAnswers) + "0");
    const auto* second = engine::GameObject::Find(std::string(kAnswers) + "1");
    return first && second && first->activeInHierarchy() && second->activeInHierarchy() &&
           ui::WorldRect(*first).y == ui::WorldRect(*second).y &&
           ui::WorldRect(*first).x < ui::WorldRect(*second).x;
}

void BM_TurnToLandscape(benchmark::State& state) {
    bench::ShownQuestion game;
    if (!game.failure().empty()) {
        state.SkipWithError(game.failure().c_str());
        return;
    }
    auto portrait = render::OffscreenBackend::Create(540, 960);
    auto landscape = render::OffscreenBackend::Create(960, 540);
    if (!portrait || !landscape) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    int mostFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        device::Screen::SetSize(540, 960);
        game.Frame();
        portrait->Draw();
        state.ResumeTiming();

        device::Screen::SetSize(960, 540);
        int frames = 0;
        do {
            game.Frame();
            landscape->Draw();
            ++frames;
        } while (!AnswersSideBySide() && frames < 10);
        mostFrames = std::max(mostFrames, frames);
    }
    state.counters["frames"] = mostFrames;
    device::Screen::Reset();
}
// 300 turns step 600 frames, 10 s of game time: the question and its answers stay on screen throughout.
BENCHMARK(BM_TurnToLandscape)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
