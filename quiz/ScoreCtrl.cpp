/*
 * Adds points for correct answers to the local total, publishes the local player's record and
 * builds leaderboard rows from the server manager's list. The total is copied into QuizMngr's
 * userDetailsRef, the record that gets published, so scoring has to come before sending. Both
 * ranking queries sort afresh through RankedUsers, so their order agrees while the list is
 * unchanged.
 */
#include "quiz/ScoreCtrl.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/rx/MessageBroker.h"
#include "quiz/GameMngr.h"
#include "quiz/QuestionTimer.h"
#include "quiz/QuizMngr.h"
#include "quiz/RXMsg.h"
#include "room/ServerManager.h"

engine::Ref<ScoreCtrl> ScoreCtrl::Instance;

namespace {

// The progress list ordered by total score, highest first, equal scores in list order.
std::vector<std::shared_ptr<User>> RankedUsers() {
    std::vector<std::shared_ptr<User>> ranked;
    // Copies the list of pointers, so sorting leaves AllUsersDataList in its own order while the
    // User records stay shared.
    if (ServerManager::Instance) ranked = ServerManager::Instance->AllUsersDataList;
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a->totalScore > b->totalScore; });
    return ranked;
}

}  // namespace

void ScoreCtrl::Awake() { engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent); }

void ScoreCtrl::AddCorrectAnswerScore(bool isAnswerCorrect) {
    // Set before the early return, so a wrong answer makes both scores equal. From 30, a correct
    // answer worth 10 gives previous 30 and total 40; a wrong one next gives 40 and 40.
    prevScore = totalScore_.Value();
    if (!isAnswerCorrect) return;
    const int points = GameMngr::Instance ? GameMngr::Instance->currentScoreValue : 10;
    totalScore_.SetValue(totalScore_.Value() + points);
    if (QuizMngr::Instance) QuizMngr::Instance->userDetailsRef->totalScore = totalScore_.Value();
    if (auto* timer = QuestionTimer::Instance.get()) {
        // Runs from 1 with no time left to 2 with all of it left. It only feeds the log line here;
        // the total has already grown by the plain points.
        answerTimeMultiplier = timer->questionTimeLeftCache / timer->totalQuestionTime + 1;
        engine::Log::Info("Time left ", timer->questionTimeLeftCache, " of ", timer->totalQuestionTime,
                          ", multiplier ", answerTimeMultiplier, ", weighted points ",
                          answerTimeMultiplier * static_cast<float>(correctAnswerScoreIncrement));
    }
}

void ScoreCtrl::SendUserProgressDataToClientManager() {
    engine::Log::Info("Inside SendUserDataToClientManager -> Game");
    if (!QuizMngr::Instance) return;
    rx::MessageBroker::Default().Publish(
        RXMsg::Create(this, MSG_ID::SEND_USER_PROGRESS_DATA, QuizMngr::Instance->userDetailsRef));
}

std::vector<PlayerPosData> ScoreCtrl::GetPlayerPosData(int numRequestedUsers) const {
    std::vector<PlayerPosData> rows;
    for (const auto& user : RankedUsers()) {
        // The size is cast to int so that a negative request compares as negative and, like 0,
        // gives no rows.
        if (static_cast<int>(rows.size()) >= numRequestedUsers) break;
        rows.emplace_back(user->username, static_cast<float>(user->totalScore));
    }
    return rows;
}

PlayerPosData ScoreCtrl::GetCurPlayerPos() const {
    const std::string& me = QuizMngr::Instance ? QuizMngr::Instance->userDetailsRef->username : std::string();
    const auto ranked = RankedUsers();
    // Places count from 0, so the leader also has place 0 and only the empty name marks a player
    // who is not listed.
    for (size_t place = 0; place < ranked.size(); ++place)
        if (ranked[place]->username == me)
            return {static_cast<int>(place), ranked[place]->username, static_cast<float>(ranked[place]->totalScore)};
    return {};
}
