// Routines and named delayed calls under the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

// Component whose routines write their progress into steps, so a test can compare both what ran
// and in what order.
struct Host : engine::Component {
    std::vector<std::string> steps;

    engine::Routine Waits(double seconds) {
        steps.push_back("begin");
        co_await engine::WaitForSeconds(seconds);
        // The cast drops the fraction, so a wait of 600.0 is recorded as "after 600s".
        steps.push_back("after " + std::to_string(static_cast<int>(seconds)) + "s");
    }
    engine::Routine Child() {
        steps.push_back("child begin");
        co_await engine::NextFrame();
        steps.push_back("child end");
    }
    engine::Routine Parent() {
        steps.push_back("parent begin");
        // The child's body starts inside this await and runs to its own first wait, and the parent
        // goes on in the same frame in which the child ends.
        co_await Child();
        steps.push_back("parent end");
    }
    engine::Routine Immediate() { co_return; }
    engine::Routine AwaitsImmediate() {
        co_await Immediate();
        steps.push_back("continued at once");
    }
    // Has no end of its own, so it runs until something stops it, and ticks must outlive it.
    // Counting comes before the wait, so starting the routine already makes the count 1.
    engine::Routine Counts(int* ticks) {
        while (true) {
            ++*ticks;
            co_await engine::NextFrame();
        }
    }
    // Stopping does not cut off the body that is running: the line after the stop still executes,
    // and the routine ends at the following wait.
    engine::Routine StopsAll() {
        StopAllCoroutines();
        steps.push_back("ran on after stop");
        co_await engine::NextFrame();
        steps.push_back("never");
    }
    engine::Routine EndOfFrame() {
        co_await engine::WaitForEndOfFrame();
        steps.push_back("end of frame");
    }
    engine::Routine PhysicsStep() {
        co_await engine::WaitForFixedUpdate();
        steps.push_back("physics step");
    }
    engine::Routine Until(bool* flag) {
        // The lambda copies the pointer, not the bool, so a later change by the test is seen. The
        // bool must outlive the wait.
        co_await engine::WaitUntil([flag] { return *flag; });
        steps.push_back("condition");
    }
};

class EngineRoutines : public testsupport::EngineFixture {
protected:
    // Base classes are constructed before members, so the fixture's engine setup has run by the
    // time this object is created.
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(EngineRoutines, StartRunsUpToTheFirstWaitAndSecondsAreGameTime) {
    host->StartCoroutine(host->Waits(600));
    EXPECT_EQ(host->steps, std::vector<std::string>{"begin"});
    Advance(599.9);
    EXPECT_EQ(host->steps.size(), 1u);
    // 599.9 + 0.2 = 600.1, just past the 600 second wait.
    Advance(0.2);
    EXPECT_EQ(host->steps.back(), "after 600s");
}

TEST_F(EngineRoutines, TimeScaleStretchesWaits) {
    // At half speed one game second takes two seconds of advance: 1.9 gives 0.95 game seconds,
    // still waiting, and 2.1 gives 1.05.
    engine::Time::SetTimeScale(0.5f);
    host->StartCoroutine(host->Waits(1));
    Advance(1.9);
    EXPECT_EQ(host->steps.size(), 1u);
    Advance(0.2);
    EXPECT_EQ(host->steps.size(), 2u);
}

TEST_F(EngineRoutines, AwaitingAnotherRoutineResumesWhenItEnds) {
    host->StartCoroutine(host->Parent());
    EXPECT_EQ(host->steps, (std::vector<std::string>{"parent begin", "child begin"}));
    Frame();
    EXPECT_EQ(host->steps, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
    host->steps.clear();
    // Immediate has no wait, so the awaiting routine finishes within StartCoroutine and no frame
    // is needed.
    host->StartCoroutine(host->AwaitsImmediate());
    EXPECT_EQ(host->steps, std::vector<std::string>{"continued at once"});
}

TEST_F(EngineRoutines, StopOneAndStopAll) {
    int a = 0, b = 0;
    auto first = host->StartCoroutine(host->Counts(&a));
    host->StartCoroutine(host->Counts(&b));
    Frame();
    EXPECT_TRUE(first.IsRunning());
    host->StopCoroutine(first);
    EXPECT_FALSE(first.IsRunning());
    Frame();
    // The first count goes to 1 at the start and 2 in the first frame, then is stopped. The other
    // goes on to 3 in the second frame.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    host->StopAllCoroutines();
    Frame();
    EXPECT_EQ(b, 3);
}

TEST_F(EngineRoutines, StopAllFromInsideARoutineEndsItAtItsNextWait) {
    int ticks = 0;
    host->StartCoroutine(host->Counts(&ticks));
    host->StartCoroutine(host->StopsAll());
    Advance(0.1);
    EXPECT_EQ(host->steps, std::vector<std::string>{"ran on after stop"});
    // The 1 comes from the start of Counts. StopsAll ended it before a frame could resume it, and
    // ended itself too, so "never" is missing from steps.
    EXPECT_EQ(ticks, 1);
}

TEST_F(EngineRoutines, StoppedWithTheirOwner) {
    int ticks = 0;
    host->StartCoroutine(host->Counts(&ticks));
    // Disabling the component ends its routines, so the count stays at the 1 made by the start.
    host->SetEnabled(false);
    Frame();
    EXPECT_EQ(ticks, 1);
    host->SetEnabled(true);
    int more = 0;
    host->StartCoroutine(host->Counts(&more));
    engine::Destroy(&host->gameObject());
    Advance(0.5);
    EXPECT_EQ(more, 2);  // the frame of the destroy still ran it once
    // Destroying the owner must also take its routines off the loop's list, or they would pile up
    // there.
    EXPECT_EQ(loop.routines().LiveCount(), 0u);
}

TEST_F(EngineRoutines, InactiveObjectCannotStartRoutines) {
    host->gameObject().SetActive(false);
    // A refused start still returns a handle that can be queried; the reason goes to the log.
    EXPECT_FALSE(host->StartCoroutine(host->Waits(1)).IsRunning());
    EXPECT_TRUE(log.Contains("Routine not started"));
}

TEST_F(EngineRoutines, EndOfFramePhysicsStepAndCondition) {
    bool flag = false;
    host->StartCoroutine(host->EndOfFrame());
    host->StartCoroutine(host->Until(&flag));
    // Marks the moment of drawing, so the order shows that the end of frame wait resumes after it.
    // The handler is removed later to keep "draw" out of the following checks.
    const auto draw = loop.onDraw.Add([this] { host->steps.push_back("draw"); });
    Frame();
    EXPECT_EQ(host->steps, (std::vector<std::string>{"draw", "end of frame"}));
    loop.onDraw.Remove(draw);
    flag = true;
    Frame();
    EXPECT_EQ(host->steps.back(), "condition");
    host->steps.clear();
    host->StartCoroutine(host->PhysicsStep());
    loop.Step(0);  // a frame without time passing has no physics step
    EXPECT_TRUE(host->steps.empty());
    loop.Step(0.02);
    EXPECT_EQ(host->steps.back(), "physics step");
}

TEST_F(EngineRoutines, InvokeByName) {
    int once = 0, repeated = 0;
    // Invoke finds its target by this name, so registration comes first. The callbacks hold
    // references to the local counters.
    host->Method("Once", [&] { ++once; });
    host->Method("Repeat", [&] { ++repeated; });
    host->Invoke("Once", 2.0f);
    host->InvokeRepeating("Repeat", 1.0f, 0.5f);
    EXPECT_TRUE(host->IsInvoking("Once"));
    Advance(1.95);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeated, 2);  // at 1.0 and 1.5
    // Time is now 2.05, so the single call and the third repeat, both due at 2.0, have run.
    // Cancelling then holds repeated at 3.
    Advance(0.1);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(host->IsInvoking("Once"));
    host->CancelInvoke("Repeat");
    Advance(2);
    EXPECT_EQ(repeated, 3);
    EXPECT_FALSE(host->IsInvoking());
    // A name without a registered method ends up in the log.
    host->Invoke("Missing", 0);
    Frame();
    EXPECT_TRUE(log.Contains("Missing"));
}

TEST_F(EngineRoutines, InvokesEndWithTheirComponent) {
    int calls = 0;
    host->Method("Tick", [&] { ++calls; });
    host->InvokeRepeating("Tick", 0.1f, 0.1f);
    engine::Destroy(host);
    // About ten calls would fall due in this second if they outlived the component.
    Advance(1);
    EXPECT_EQ(calls, 0);
}

}  // namespace
