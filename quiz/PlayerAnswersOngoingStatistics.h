#pragma once
// Counts the player's current run of correct or wrong answers and raises an answer-streak state for
// every answer; the voice-over picks its clip from it.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "quiz/AnswersStatOngoingStates.h"

class PlayerAnswersOngoingStatistics : public engine::Component {
public:
    using AnswerStateChanged = void(AnswersStatOngoingStates newState, int numAnswersInRow);

    static engine::Ref<PlayerAnswersOngoingStatistics> Instance;  // a later copy replaces it
    static engine::Event<AnswerStateChanged> onAnswerStateChanged;

    // Draws the number from 1 to 100 that decides a correct answer after several wrong ones.
    std::function<int()> drawPercent;

    void Awake() override;
    void Start() override;

    void OnAddAnswerState(bool isCorrect);
    void AddCorrectAnswer();
    void AddWrongAnswer();

private:
    int ongoingCorrectAnswers = 0;
    int ongoingWrongAnswers = 0;
};
