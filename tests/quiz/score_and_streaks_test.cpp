// The total score, the ranking of the room's players and the answer-streak states.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "quiz/PlayerAnswersOngoingStatistics.h"
#include "quiz/QuizMngr.h"
#include "quiz/ScoreCtrl.h"
#include "room/ServerManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using State = AnswersStatOngoingStates;

// The components share one game object, and the states raised during a test are collected in
// raised in the order they came, so a test compares whole sequences.
class ScoreAndStreaks : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        auto* managers = engine::GameObject::Create("Managers");
        round = managers->AddComponent<QuizMngr>();
        score = managers->AddComponent<ScoreCtrl>();
        server = managers->AddComponent<ServerManager>();
        streaks = managers->AddComponent<PlayerAnswersOngoingStatistics>();
        // The random draw is replaced by percent, read at the moment of each draw, so the outcome
        // of a streak is fixed. At 80, a correct answer after three wrong ones gives the special
        // state.
        streaks->drawPercent = [this] { return percent; };
        // The event belongs to the class and not to one component, so states raised by other
        // instances land in raised as well. The draw test depends on that for its fresh
        // components.
        PlayerAnswersOngoingStatistics::onAnswerStateChanged.Listen(
            *streaks, [this](State s, int n) { raised.emplace_back(s, n); });
        Frame();
    }
    void AddUser(const std::string& name, int total) {
        auto user = std::make_shared<User>();
        user->username = name;
        user->userInternalName = name + "_1";
        user->totalScore = total;
        server->AllUsersDataList.push_back(user);
    }

    QuizMngr* round = nullptr;
    ScoreCtrl* score = nullptr;
    ServerManager* server = nullptr;
    PlayerAnswersOngoingStatistics* streaks = nullptr;
    int percent = 80;
    std::vector<std::pair<State, int>> raised;
};

TEST_F(ScoreAndStreaks, StreakStatesFollowTheRunOfAnswers) {
    // The count starts again at 1 when the kind of answer changes. The seventh answer ends a run
    // of three wrong ones, so with the draw at 80 it raises CORRECT_AFTER_SEVERAL_WRONG instead of
    // CORRECT.
    for (bool correct : {true, true, true, false, false, false, true}) QuizMngr::OnSetAnswerState.Raise(correct);
    const std::vector<std::pair<State, int>> expected = {
        {State::CORRECT, 1}, {State::SCORRED_OK, 2},    {State::SCORRED_PERFECT, 3},
        {State::WRONG, 1},   {State::WRONG, 2},         {State::SCORRED_BADLY, 3},
        {State::CORRECT_AFTER_SEVERAL_WRONG, 1},
    };
    EXPECT_EQ(raised, expected);
}

TEST_F(ScoreAndStreaks, CorrectAfterSeveralWrongDependsOnTheDraw) {
    // The draw counts only after two or three wrong answers here: with two before, 50 is enough
    // and 49 is not. One wrong answer gives plain CORRECT even at 100.
    struct Case {
        int wrongBefore, draw;
        State expected;
    } cases[] = {{1, 100, State::CORRECT}, {2, 50, State::CORRECT_AFTER_SEVERAL_WRONG}, {2, 49, State::CORRECT},
                 {4, 1, State::CORRECT}, {3, 77, State::CORRECT_AFTER_SEVERAL_WRONG}};
    for (const auto& c : cases) {
        // A new component for each case keeps the run of the previous case from being counted in.
        auto* fresh = engine::GameObject::Create("Streaks")->AddComponent<PlayerAnswersOngoingStatistics>();
        fresh->drawPercent = [draw = c.draw] { return draw; };
        for (int i = 0; i < c.wrongBefore; ++i) fresh->AddWrongAnswer();
        // The wrong answers have already raised their own states, so they are dropped to leave
        // just the one of the correct answer.
        raised.clear();
        fresh->AddCorrectAnswer();
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0], std::make_pair(c.expected, 1)) << c.wrongBefore << " wrong, draw " << c.draw;
    }
}

TEST_F(ScoreAndStreaks, RankingIsStableByScoreAndBounded) {
    AddUser("A", 50);
    AddUser("B", 80);
    AddUser("C", 80);
    // B and C tie at 80, and B stays first because it was added first.
    const auto rows = score->GetPlayerPosData(3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].playerName, "B");
    EXPECT_EQ(rows[1].playerName, "C");
    EXPECT_EQ(rows[2].playerName, "A");
    // The order of the rows gives the ranking. The last row still has playerPos 0, while
    // GetCurPlayerPos below reports 2 for the same player, counted from zero.
    EXPECT_EQ(rows[2].playerPos, 0);
    EXPECT_EQ(score->GetPlayerPosData(2).size(), 2u);
    // Asking for more rows than there are records returns the three that exist.
    EXPECT_EQ(score->GetPlayerPosData(10).size(), 3u);

    round->userDetailsRef->username = "A";
    const PlayerPosData own = score->GetCurPlayerPos();
    EXPECT_EQ(own.playerPos, 2);
    EXPECT_EQ(own.playerName, "A");
    EXPECT_FLOAT_EQ(own.playerScores, 50);
}

TEST_F(ScoreAndStreaks, OwnPlaceBeforeAnyRecordIsEmpty) {
    round->userDetailsRef->username = "Nobody";
    const PlayerPosData own = score->GetCurPlayerPos();
    // Place 0 is also what a leader would get when counting from zero, so the empty name is what
    // tells that no record was found.
    EXPECT_EQ(own.playerPos, 0);
    EXPECT_EQ(own.playerName, "");
    EXPECT_FLOAT_EQ(own.playerScores, 0);
}

TEST_F(ScoreAndStreaks, CorrectAnswersAddTheScoreValue) {
    std::vector<int> seen;
    // Subscribing delivers the current value at once, which is the leading 0 in seen.
    auto watch = score->TotalScore().Subscribe([&](const int& v) { seen.push_back(v); });
    score->AddCorrectAnswerScore(false);
    EXPECT_EQ(score->TotalScore().Value(), 0);
    score->AddCorrectAnswerScore(true);
    score->AddCorrectAnswerScore(true);
    EXPECT_EQ(score->PrevScore(), 10);
    EXPECT_EQ(score->TotalScore().Value(), 20);
    EXPECT_EQ(round->userDetailsRef->totalScore, 20);
    score->AddCorrectAnswerScore(false);
    // PrevScore takes the total from before the latest call, even when that call adds nothing, so
    // it moves from 10 to 20 here.
    EXPECT_EQ(score->PrevScore(), 20);
    // The two wrong answers left the total unchanged and notified nobody, so neither 0 nor 20
    // appears twice.
    EXPECT_EQ(seen, (std::vector<int>{0, 10, 20}));
    // The callback holds a reference to the local seen, so the subscription ends before the test
    // returns.
    watch.Dispose();
}

}  // namespace
