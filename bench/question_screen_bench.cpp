// One frame of the main scene's question screen while the answers are typed: every component's
// update and the text layout the round asks for, without drawing.
#include <benchmark/benchmark.h>

#include "platform/engine/LogCapture.h"
#include "platform/engine/MainLoop.h"
#include "platform/net/EmbeddedRoomClient.h"
#include "platform/net/Room.h"
#include "platform/net/RoomCore.h"
#include "quiz/QuizMngr.h"
#include "scenes/SceneCatalog.h"

namespace {

void BM_QuestionScreenFrameWhileTyping(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::MainLoop loop;
    net::RoomCore core;
    net::EmbeddedRoomClient client(core);
    net::Room::SetClient(&client);
    net::Room::PollEachFrame(loop);
    scenes::RegisterAll(loop.scenes());
    loop.scenes().LoadScene(scenes::kMainGame);
    // Until the first question's answers are being typed.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        loop.Step(1.0 / 60);
        const QuizMngr* round = QuizMngr::Instance.get();
        if (round && round->quizCanvas && round->quizCanvas->activeSelf() && round->ansTypeSpeed > 0) break;
    }
    for (int frame = 0; frame < 40; ++frame) loop.Step(1.0 / 60);
    double frames = 0;
    for (auto _ : state) {
        loop.Step(1.0 / 60);
        ++frames;
    }
    state.counters["frames"] = frames;
    state.counters["typing"] = QuizMngr::Instance && QuizMngr::Instance->ansTypeSpeed > 0 ? 1 : 0;
    loop.scenes().UnloadAll();
    net::Room::SetClient(nullptr);
}
BENCHMARK(BM_QuestionScreenFrameWhileTyping)->Unit(benchmark::kMicrosecond)->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
