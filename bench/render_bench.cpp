// One frame of the main scene's question screen drawn offscreen at 1080 × 1920, with a real question
// shown and its answers part typed.
#include <benchmark/benchmark.h>

#include "bench/support/ShownQuestion.h"
#include "platform/render/OffscreenBackend.h"

namespace {

void BM_QuestionScreenFrame(benchmark::State& state) {
    bench::ShownQuestion game;
    if (!game.failure().empty()) {
        state.SkipWithError(game.failure().c_str());
        return;
    }
    game.Advance(1);  // typing takes about a second per answer, so a question of two is still typing
    auto screen = render::OffscreenBackend::Create(1080, 1920);
    if (!screen) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    screen->Draw();  // uploads textures and draws glyphs once
    for (auto _ : state) screen->Draw();
    state.counters["typed"] = static_cast<double>(game.TypedCodePoints());
}
BENCHMARK(BM_QuestionScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
