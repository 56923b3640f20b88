#pragma once
// The local player's total score, the publication of the player's record to the room, and the
// ranking of the room's players for the leaderboards.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/rx/ReactiveProperty.h"
#include "quiz/PlayerPosData.h"

class ScoreCtrl : public engine::Component {
public:
    static engine::Ref<ScoreCtrl> Instance;  // a second copy removes only itself

    rx::IntReactiveProperty& TotalScore() { return totalScore_; }
    int PrevScore() const { return prevScore; }

    void Awake() override;

    void AddCorrectAnswerScore(bool isAnswerCorrect);
    void SendUserProgressDataToClientManager();
    // The room's players by total score, highest first (ties in list order), at most `numRequestedUsers`.
    std::vector<PlayerPosData> GetPlayerPosData(int numRequestedUsers) const;
    // The local player's row with its place, or place 0, no name and score 0 when not listed.
    PlayerPosData GetCurPlayerPos() const;

private:
    rx::IntReactiveProperty totalScore_{0};
    int correctAnswerScoreIncrement = 10;
    float answerTimeMultiplier = 1;
    int prevScore = 0;
};
