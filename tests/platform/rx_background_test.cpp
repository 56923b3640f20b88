// Routines and results handed to the main loop from other threads: the routine inbox and rx::Start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/MainLoop.h"
#include "platform/rx/Background.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalServerWait.h"

namespace {

// Checks two ways for work to cross threads to the main loop: a routine queued through an inbox,
// and a result delivered by rx::Start. TwoSteps notes the running thread before and after one
// frame wait, so its two entries show where each half ran. The tests drive the loop themselves
// with Frame or StepUntil, which lets them look at the state between queueing and running.
engine::Routine TwoSteps(std::vector<std::thread::id>* steps) {
    steps->push_back(std::this_thread::get_id());
    co_await engine::NextFrame();
    steps->push_back(std::this_thread::get_id());
}

class BackgroundWork : public testsupport::EngineFixture {};

TEST_F(BackgroundWork, ARoutineQueuedOnAnotherThreadRunsOnTheMainLoopToItsEnd) {
    std::vector<std::thread::id> steps;
    auto inbox = loop.routines().inbox();
    bool queued = false;
    // The join ends the other thread before queued and steps are read, so neither needs a lock.
    // That steps is still empty afterwards shows that calling TwoSteps there ran none of its body.
    std::thread([&] { queued = inbox->Queue(TwoSteps(&steps)); }).join();
    ASSERT_TRUE(queued);
    EXPECT_TRUE(steps.empty());
    Frame();
    Frame();
    EXPECT_EQ(steps, (std::vector<std::thread::id>(2, std::this_thread::get_id())));
}

TEST(RoutineInbox, RefusesRoutinesOnceItsLoopIsGone) {
    std::vector<std::thread::id> steps;
    std::shared_ptr<engine::RoutineInbox> inbox;
    {
        // The inner scope destroys the loop while the shared pointer outside keeps the inbox
        // alive, so the second Queue reaches a live inbox with no loop behind it.
        engine::MainLoop loop;
        inbox = loop.routines().inbox();
        EXPECT_TRUE(inbox->Queue(TwoSteps(&steps)));  // dropped with the loop, never run
    }
    EXPECT_FALSE(inbox->Queue(TwoSteps(&steps)));
    EXPECT_TRUE(steps.empty());
}

TEST_F(BackgroundWork, StartRunsTheWorkOffTheMainThreadAndDeliversOnIt) {
    std::thread::id workThread, deliveryThread;
    std::string result;
    auto subscription = rx::Start<std::string>([&] {
                            workThread = std::this_thread::get_id();
                            return std::string("done");
                        }).Subscribe([&](const std::string& value) {
        deliveryThread = std::this_thread::get_id();
        result = value;
    });
    // The delivery writes result last, so a non-empty result means both thread ids are already
    // set.
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return !result.empty(); }));
    EXPECT_EQ(result, "done");
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_EQ(deliveryThread, std::this_thread::get_id());
}

TEST_F(BackgroundWork, ADisposedSubscriptionDropsTheResult) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> workAlive = token;
    bool delivered = false;
    // The worker holds the only copy of the work once this statement ends, and lets it go after queueing.
    auto subscription =
        rx::Start<int>([token = std::move(token)] { return *token; }).Subscribe([&](int) { delivered = true; });
    // Disposed before the loop is stepped, so a result the worker has already queued is still
    // undelivered here.
    subscription.Dispose();
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return workAlive.expired(); }));
    Frame();
    Frame();
    EXPECT_FALSE(delivered);
}

}  // namespace
