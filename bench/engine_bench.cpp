// Engine costs: one frame of a busy scene, and one broker publish of the game's message to many subscribers.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/Time.h"
#include "platform/rx/MessageBroker.h"
#include "quiz/QuestionRecvFormat.h"
#include "quiz/RXMsg.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += engine::Time::deltaTime(); }
    engine::Routine WaitLong() { co_await engine::WaitForSeconds(1e6); }
};

// 2,000 objects with a per-frame callback each and 10,000 routines waiting on seconds.
void BM_FrameOfBusyScene(benchmark::State& state) {
    engine::MainLoop loop;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 2000; ++i)
        spinners.push_back(engine::GameObject::Create("o" + std::to_string(i))->AddComponent<Spinner>());
    for (int i = 0; i < 10000; ++i) spinners[i % 2000]->StartCoroutine(spinners[i % 2000]->WaitLong());
    loop.Step(1.0 / 60);
    for (auto _ : state) loop.Step(1.0 / 60);
    state.counters["routines"] = static_cast<double>(loop.routines().LiveCount());
}
BENCHMARK(BM_FrameOfBusyScene)->Unit(benchmark::kMicrosecond);

// The game's message with a question payload; each subscriber, like the game's, tests the id and reads the payload.
void BM_PublishToHundredSubscribers(benchmark::State& state) {
    auto& broker = rx::MessageBroker::Default();
    std::vector<rx::Subscription> subscriptions;
    int received = 0;
    for (int i = 0; i < 100; ++i)
        subscriptions.push_back(broker.Receive<RXMsg>([&](const RXMsg& msg) {
            if (msg.msgID() != MSG_ID::SEND_SELECTED_QUESTION_DETAILS) return;
            if (auto question = msg.data().As<QuestionRecvFormat>()) received += question->questID;
        }));
    const auto question = std::make_shared<QuestionRecvFormat>();
    question->questID = 1;
    for (auto _ : state) broker.Publish(RXMsg::Create(MSG_ID::SEND_SELECTED_QUESTION_DETAILS, question));
    benchmark::DoNotOptimize(received);
    for (auto& s : subscriptions) s.Dispose();
}
BENCHMARK(BM_PublishToHundredSubscribers)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
