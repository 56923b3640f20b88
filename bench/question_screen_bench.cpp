// One frame of the main scene's question screen while a real question's answers are typed: every
// component's update, the routines and the layout groups, without drawing; and the same frame with
// the text layout of every shown label, which drawing would otherwise compute.
#include <benchmark/benchmark.h>

#include "bench/support/ShownQuestion.h"
#include "platform/engine/MainLoop.h"
#include "platform/ui/Text.h"

namespace {

// 90 frames (1.5 s of game time) stay inside the typing, which takes about a second per answer.
constexpr int kFrames = 90;

void BM_QuestionScreenFrameWhileTyping(benchmark::State& state, bool layOutLabels) {
    bench::ShownQuestion game;
    if (!game.failure().empty()) {
        state.SkipWithError(game.failure().c_str());
        return;
    }
    const auto labels = engine::MainLoop::Current().FindObjectsOfType<ui::Text>();
    const size_t typedBefore = game.TypedCodePoints();
    for (auto _ : state) {
        game.Frame();
        if (layOutLabels)
            for (const ui::Text* label : labels) benchmark::DoNotOptimize(label->Layout());
    }
    state.counters["typed"] = static_cast<double>(game.TypedCodePoints() - typedBefore);
    if (layOutLabels) state.counters["labels"] = static_cast<double>(labels.size());
}
BENCHMARK_CAPTURE(BM_QuestionScreenFrameWhileTyping, update, false)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);
BENCHMARK_CAPTURE(BM_QuestionScreenFrameWhileTyping, update_and_text_layout, true)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFrames);

}  // namespace

BENCHMARK_MAIN();
