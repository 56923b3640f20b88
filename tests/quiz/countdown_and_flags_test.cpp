// The countdown label, the shared flags and the map-animation message.
#include <gtest/gtest.h>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/MessageBroker.h"
#include "quiz/Globals.h"
#include "quiz/OnMapMoveFinishMsg.h"
#include "quiz/RXMsg.h"
#include "quiz/Timer.h"
#include "tests/support/EngineFixture.h"

namespace {

// Steps the Timer component through simulated frames, then checks the Globals flags and the
// message sent when a map animation ends. The fixture builds a timer with a label and listens to
// the static event Timer::timerFinished, recording how often and in which frame it is raised.
// Tests start or stop the countdown, advance the loop and compare the label, the remaining time
// and that record. Timer and Globals are reached through a static Instance, so the order in which
// objects are created and destroyed matters.
class Countdown : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        auto* go = engine::GameObject::Create("Timer");
        label = engine::GameObject::Create("TimerText", go)->AddComponent<ui::Text>();
        timer = go->AddComponent<Timer>();
        timer->timerText = label;
        // The event is shared by all timers, so the listener is registered with this timer as its
        // owner and goes away when the timer is destroyed.
        finishedToken = Timer::timerFinished.Listen(*timer, [this] {
            ++finished;
            finishedAtFrame = loop.time().frameCount;
        });
    }
    ui::Text* label = nullptr;
    Timer* timer = nullptr;
    int finished = 0;
    int64_t finishedAtFrame = 0;
    engine::EventToken finishedToken = 0;
};

TEST_F(Countdown, ZeroSecondsFinishesOnTheNextFrame) {
    // The label changes inside the call, but the event waits for the next frame, so a caller can
    // still react after StartTimer(0) returns.
    timer->StartTimer(0);
    EXPECT_LE(timer->remaingTime, 0);
    EXPECT_EQ(label->text, "0");
    EXPECT_EQ(finished, 0);
    Frame();
    EXPECT_EQ(finished, 1);
    // Once finished, the remaining time reads 1 and not 0, whatever length was started.
    EXPECT_FLOAT_EQ(timer->remaingTime, 1);
}

TEST_F(Countdown, NinetySecondsFinishOnceInTheFrameAfterTheyHavePassed) {
    Frame();
    timer->StartTimer(90);
    Advance(0.5);
    // The label drops the fraction: about 89.5 s are left and it shows 89.
    EXPECT_EQ(label->text, "89");
    int64_t lastPositiveFrame = 0;
    // The frame limit ends the loop if the event is never raised, so the test fails and does not
    // hang.
    while (finished == 0 && loop.time().frameCount < 100000) {
        // Sampled before the next step, so it ends as the last frame that still had time left. If
        // that is frame N, N+1 shows 0 and N+2 raises the event.
        if (timer->remaingTime > 0) lastPositiveFrame = loop.time().frameCount;
        Frame();
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(finishedAtFrame, lastPositiveFrame + 2);  // one frame shows "0", the next one ends
    EXPECT_FLOAT_EQ(timer->remaingTime, 1);
    Advance(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(Countdown, StopKeepsTheLabelAndRaisesNothing) {
    timer->StartTimer(30);
    Advance(10.2);
    const std::string shown = label->text;
    const float left = timer->remaingTime;
    timer->StopTimer();
    Advance(30);
    EXPECT_EQ(label->text, shown);
    EXPECT_FLOAT_EQ(timer->remaingTime, left);
    EXPECT_EQ(finished, 0);
    // A stopped timer can be started again, and the new length replaces the roughly 19.8 s left
    // over: after half a second the label shows 4.
    timer->StartTimer(5);
    Advance(0.5);
    EXPECT_EQ(label->text, "4");
    Advance(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(Countdown, OverlappingCountdownsFinishOnceAtTheEarlierDeadline) {
    timer->StartTimer(10);
    timer->StartTimer(20);
    Advance(10.2);
    EXPECT_EQ(finished, 1);
    // This brings the total to 25.2 s, past the 20 s of the second start too, so a second event
    // would have been counted by now.
    Advance(15);
    EXPECT_EQ(finished, 1);
}

TEST_F(Countdown, StartsByItselfWhenTheSceneSaysSo) {
    // The fixture's timer has to go first, because a Timer created beside a living one removes
    // itself.
    engine::Destroy(&timer->gameObject());
    Frame();
    Timer* own = nullptr;
    {
        // Waking is held back until this scope closes, so the component wakes with its start flag
        // and its 3 s length already set.
        engine::MainLoop::AwakeDeferral building;
        own = engine::GameObject::Create("Own")->AddComponent<Timer>();
        own->startTimerAtBeginning = true;
        own->_countdownTime = 3;
    }
    int ended = 0;
    Timer::timerFinished.Listen(*own, [&] { ++ended; });
    Advance(2.9);
    EXPECT_EQ(ended, 0);
    Advance(0.2);
    EXPECT_EQ(ended, 1);
}

TEST_F(Countdown, SecondTimerRemovesOnlyItself) {
    auto* go = engine::GameObject::Create("Second");
    go->AddComponent<Timer>();
    // A Ref turns empty when its object is destroyed. That makes the later check possible, and go
    // may be used again only because that check passes.
    engine::Ref<engine::GameObject> second(go);
    Frame();
    EXPECT_TRUE(second);
    EXPECT_EQ(go->GetComponent<Timer>(), nullptr);
    EXPECT_EQ(Timer::Instance.get(), timer);
}

TEST_F(Countdown, LeavingTheSceneEndsCountdownsSilently) {
    timer->StartTimer(1);
    // The countdown is still running here. Destroying its object must end it and drop its
    // listener, so 3 s later nothing has been counted.
    engine::Destroy(&timer->gameObject());
    Advance(3);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Timer::timerFinished.ListenerCount(), 0u);
    EXPECT_FALSE(Timer::Instance);
    Timer::timerFinished.Raise();  // with no listener: nothing happens
}

class SharedFlags : public testsupport::EngineFixture {};

TEST_F(SharedFlags, GlobalsDefaultsAndSingleInstance) {
    auto* globals = engine::GameObject::Create("Globals")->AddComponent<Globals>();
    EXPECT_FALSE(globals->isGameStarted);
    EXPECT_EQ(globals->generalGameTimeMinutes, 15);
    EXPECT_EQ(Globals::Instance.get(), globals);
    // The later Globals must not take over Instance from the first one.
    auto* second = engine::GameObject::Create("More")->AddComponent<Globals>();
    (void)second;
    Frame();
    EXPECT_EQ(Globals::Instance.get(), globals);
    EXPECT_EQ(static_cast<int>(Globals::WayPointType::FINISH), 3);
}

TEST_F(SharedFlags, MapMoveFinishPublishesAndStopsTheAnimation) {
    auto* map = engine::GameObject::Create("Map");
    auto* animator = map->AddComponent<engine::Animator>();
    auto* relay = map->AddComponent<OnMapMoveFinishMsg>();
    // The clip ends at 1.5 s, so advancing 2 s passes its end and runs the callback that calls the
    // relay.
    animator->clipLength = 1.5f;
    animator->onClipEnd = [relay] { relay->OnMapMoveFinish(); };
    std::vector<MSG_ID> got;
    engine::Component* sender = nullptr;
    // The relay owns this subscription and outlives the first half of the test, so the message
    // sent by the second object further down lands in the same list.
    rx::MessageBroker::Default().Receive<RXMsg>([&](const RXMsg& m) {
        got.push_back(m.msgID());
        sender = m.sender();
    }).AddTo(*relay);
    Advance(2);
    EXPECT_EQ(got, std::vector<MSG_ID>{MSG_ID::ON_MAP_MOVE_FINISH});
    EXPECT_EQ(sender, relay);
    EXPECT_FALSE(animator->enabled());

    auto* bare = engine::GameObject::Create("NoAnimation")->AddComponent<OnMapMoveFinishMsg>();
    bare->OnMapMoveFinish();  // no animation player on its object: only the message
    EXPECT_EQ(got.size(), 2u);
}

}  // namespace
