// Static events, the message broker, per-frame streams and observable values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "tests/support/EngineFixture.h"

namespace {

// Subscribers are chosen by message type, so a type local to this file keeps SubscriberCount<Note>
// to the subscriptions made here.
struct Note {
    int id;
};

class EngineEvents : public testsupport::EngineFixture {};

TEST_F(EngineEvents, ListenerMayLeaveDuringARaise) {
    engine::Event<void(int)> event;
    std::vector<std::string> calls;
    // Declared before the first listener, which captures it by reference; the real token is stored
    // once the second Add returns.
    engine::EventToken second = 0;
    event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // A removal counts at once, so "second" is not called even in the raise under way, while a
        // listener added here waits for the next raise.
        event.Remove(second);
        event.Add([&](int) { calls.push_back("added during raise"); });
    });
    second = event.Add([&](int) { calls.push_back("second"); });
    event.Raise(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first 1"});
    calls.clear();
    // The second raise calls the listener added in the first one. The one it adds itself would
    // wait for a third, so the text appears once.
    event(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added during raise"}));
}

TEST_F(EngineEvents, EventListenersLeaveWithTheirComponent) {
    // The event is static and outlives the test, but its listener captures a local by reference,
    // so the listener must be gone before the test returns.
    static engine::Event<void()> finished;
    int calls = 0;
    auto* c = engine::GameObject::Create("l")->AddComponent<engine::Component>();
    finished.Listen(*c, [&] { ++calls; });
    finished.Raise();
    engine::Destroy(c);
    Frame();
    finished.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(finished.ListenerCount(), 0u);
}

TEST_F(EngineEvents, BrokerDeliversToEverySubscriberBeforePublishReturns) {
    auto& broker = rx::MessageBroker::Default();
    std::vector<int> got;
    auto* a = engine::GameObject::Create("a")->AddComponent<engine::Component>();
    auto* b = engine::GameObject::Create("b")->AddComponent<engine::Component>();
    broker.Receive<Note>([&](const Note& n) { got.push_back(n.id); }).AddTo(*a);
    broker.Receive<Note>([&](const Note& n) { got.push_back(10 + n.id); }).AddTo(*b);
    broker.Publish(Note{1});
    EXPECT_EQ(got, (std::vector<int>{1, 11}));
    // Destroying the whole object ends the subscription tied to its component, just as destroying
    // the component alone does for the other one below. Both take effect after a frame.
    engine::Destroy(&b->gameObject());
    Frame();
    broker.Publish(Note{2});
    EXPECT_EQ(got, (std::vector<int>{1, 11, 2}));
    engine::Destroy(a);
    Frame();
    EXPECT_EQ(broker.SubscriberCount<Note>(), 0u);
}

TEST_F(EngineEvents, SubscriptionDisposedDuringDeliveryGetsNoMore) {
    auto& broker = rx::MessageBroker::Default();
    std::vector<std::string> got;
    // Declared first so that the earlier subscriber can dispose it in the middle of a delivery.
    rx::Subscription later;
    auto first = broker.Receive<Note>([&](const Note&) {
        got.push_back("first");
        later.Dispose();
    });
    later = broker.Receive<Note>([&](const Note&) { got.push_back("later"); });
    broker.Publish(Note{0});
    EXPECT_EQ(got, std::vector<std::string>{"first"});
    first.Dispose();
    first.Dispose();  // a second dispose is harmless
    EXPECT_EQ(broker.SubscriberCount<Note>(), 0u);
}

TEST_F(EngineEvents, PerFrameStreamsWithFilters) {
    std::vector<int64_t> frames;
    int physics = 0;
    auto* c = engine::GameObject::Create("s")->AddComponent<engine::Component>();
    rx::EveryUpdate().Where([](const int64_t& f) { return f % 2 == 0; }).Subscribe([&](const int64_t& f) {
        frames.push_back(f);
    }).AddTo(*c);
    rx::EveryFixedUpdate().Subscribe([&](const int64_t&) { ++physics; }).AddTo(*c);
    // Four steps of 0.1 s make 0.4 s, so 20 physics ticks mean a fixed step of 0.02 s.
    loop.Step(0.1);
    loop.Step(0.1);
    loop.Step(0.1);
    loop.Step(0.1);
    EXPECT_EQ(frames, (std::vector<int64_t>{2, 4}));
    EXPECT_EQ(physics, 20);
}

TEST_F(EngineEvents, ValueChangesAndObservableInteger) {
    int score = 5;
    std::vector<int> seen;
    // The starting 5 is reported without a change. 7 is reported once although two frames pass,
    // and 9 comes after the dispose.
    auto sub = rx::ObserveEveryValueChanged<int>([&] { return score; }).Subscribe([&](const int& v) {
        seen.push_back(v);
    });
    Frame();
    score = 7;
    Frame();
    Frame();
    sub.Dispose();
    score = 9;
    Frame();
    EXPECT_EQ(seen, (std::vector<int>{5, 7}));

    rx::IntReactiveProperty count(1);
    std::vector<int> counts;
    auto s = count.Subscribe([&](const int& v) { counts.push_back(v); });
    // Setting the value it already holds notifies nobody, so 1 is listed once.
    count.SetValue(1);
    count.SetValue(3);
    s.Dispose();
    count.SetValue(4);
    EXPECT_EQ(counts, (std::vector<int>{1, 3}));
}

}  // namespace
