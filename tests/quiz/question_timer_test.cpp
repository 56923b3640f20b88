// The per-question countdown: ticks, labels, stops and the time-out hand-back.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "quiz/Globals.h"
#include "quiz/QuestionTimer.h"
#include "quiz/QuizMngr.h"
#include "tests/support/EngineFixture.h"

namespace {

// The round here has no question screen or list; it only takes the time-out from the timer and
// announces the decision.
class QuestionTimerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        globals = engine::GameObject::Create("Globals")->AddComponent<Globals>();
        globals->isGameStarted = true;
        round = engine::GameObject::Create("Round")->AddComponent<QuizMngr>();
        timer = engine::GameObject::Create("Timer")->AddComponent<QuestionTimer>();
        timer->questionTimerText = engine::GameObject::Create("Label")->AddComponent<ui::Text>();
        // The round stops the countdown through this reference when a question is decided.
        round->timerRef = timer;
        // This counts every decision, so a direct SelectAnswer raises it as well as a time-out.
        QuizMngr::OnSetAnswerState.Listen(*round, [this](bool) { ++timeOuts; });
        Frame();
    }
    const std::string& Label() const { return timer->questionTimerText->text; }

    Globals* globals = nullptr;
    QuizMngr* round = nullptr;
    QuestionTimer* timer = nullptr;
    int timeOuts = 0;
};

TEST_F(QuestionTimerTest, TwentySecondsTickDownAndTimeOutOnce) {
    timer->Reset_Start_QuestionTimer();
    EXPECT_EQ(Label(), "00:20");
    // The first tick comes with the next frame, not a full second later.
    Frame();
    EXPECT_EQ(Label(), "00:19");
    for (int frame = 0; frame < 1500 && timer->questionTimeLeft > 0; ++frame) Frame();
    EXPECT_EQ(Label(), "00:00");
    // Reaching zero does not decide the question yet; the time-out follows within the next 1.5
    // seconds, and only once.
    EXPECT_EQ(timeOuts, 0);
    Advance(1.5);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_TRUE(timer->stopQuestionTimer);
    Advance(5);
    EXPECT_EQ(timeOuts, 1);
}

TEST_F(QuestionTimerTest, APressStopsTheCountdownWhereItStands) {
    timer->Reset_Start_QuestionTimer();
    Advance(5.5);
    const std::string shown = Label();
    round->SelectAnswer(nullptr);  // the round stops the timer on every decision
    // Stopping sets the time left to zero but leaves the label at the value last shown.
    EXPECT_FLOAT_EQ(timer->questionTimeLeft, 0);
    Advance(30);
    EXPECT_EQ(Label(), shown);
    EXPECT_EQ(timeOuts, 1);  // the decision itself; no time-out follows
}

TEST_F(QuestionTimerTest, NothingTicksBeforeTheGameStarts) {
    globals->isGameStarted = false;
    timer->Reset_Start_QuestionTimer();
    Advance(40);
    EXPECT_EQ(Label(), "00:20");
    EXPECT_EQ(timeOuts, 0);
}

TEST_F(QuestionTimerTest, FractionalTotalGoesBelowZeroOnItsLastTick) {
    timer->totalQuestionTime = 7.5f;
    timer->Reset_Start_QuestionTimer();
    EXPECT_EQ(Label(), "00:7.5");
    Frame();
    EXPECT_FLOAT_EQ(timer->questionTimeLeft, 6.5f);
    EXPECT_EQ(Label(), "00:06");
    for (int frame = 0; frame < 600 && timer->questionTimeLeft > 0; ++frame) Frame();
    EXPECT_FLOAT_EQ(timer->questionTimeLeft, -0.5f);
    EXPECT_EQ(Label(), "-01:-01");
    EXPECT_EQ(timeOuts, 0);
    Advance(1.1);
    EXPECT_EQ(timeOuts, 1);
}

// Unlike a press, this stop announces no decision, so the count stays at zero.
TEST_F(QuestionTimerTest, StopNowDuringATickEndsIt) {
    timer->Reset_Start_QuestionTimer();
    Advance(0.5);
    const std::string shown = Label();
    timer->StopQuestionTimerNow();
    Advance(25);
    EXPECT_EQ(Label(), shown);
    EXPECT_EQ(timeOuts, 0);
}

}  // namespace
