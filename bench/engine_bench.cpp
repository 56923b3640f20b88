// Engine costs: one frame of a busy scene, and one broker publish to many subscribers.
#include <benchmark/benchmark.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/Time.h"
#include "platform/rx/MessageBroker.h"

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

struct Message {
    int id;
};

void BM_PublishToHundredSubscribers(benchmark::State& state) {
    auto& broker = rx::MessageBroker::Default();
    std::vector<rx::Subscription> subscriptions;
    int received = 0;
    for (int i = 0; i < 100; ++i)
        subscriptions.push_back(broker.Receive<Message>([&](const Message& m) { received += m.id; }));
    for (auto _ : state) broker.Publish(Message{1});
    benchmark::DoNotOptimize(received);
    for (auto& s : subscriptions) s.Dispose();
}
BENCHMARK(BM_PublishToHundredSubscribers)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
