/*
 * Turns the round's answer results into streak states. Start listens to QuizMngr, OnAddAnswerState
 * picks the matching counter, and the result goes out through onAnswerStateChanged. At most one of
 * the two counters is above zero, since each answer resets the other.
 */
#include "quiz/PlayerAnswersOngoingStatistics.h"

#include <random>

#include "platform/engine/Log.h"
#include "platform/engine/SingleInstance.h"
#include "quiz/QuizMngr.h"

engine::Ref<PlayerAnswersOngoingStatistics> PlayerAnswersOngoingStatistics::Instance;
engine::Event<PlayerAnswersOngoingStatistics::AnswerStateChanged> PlayerAnswersOngoingStatistics::onAnswerStateChanged;

namespace {
int RandomPercent() {
    // Static, so the generator is seeded once and later draws continue its sequence.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(1, 100)(generator);
}
}  // namespace

void PlayerAnswersOngoingStatistics::Awake() {
    engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::ReplacesInstance);
    // A draw function that is already set is kept, which allows fixed results.
    if (!drawPercent) drawPercent = RandomPercent;
}

void PlayerAnswersOngoingStatistics::Start() {
    QuizMngr::OnSetAnswerState.Listen(*this, [this](bool isCorrect) { OnAddAnswerState(isCorrect); });
}

void PlayerAnswersOngoingStatistics::OnAddAnswerState(bool isCorrect) {
    engine::Log::Info("Answer state: ", isCorrect ? "correct" : "wrong");
    if (isCorrect)
        AddCorrectAnswer();
    else
        AddWrongAnswer();
}

void PlayerAnswersOngoingStatistics::AddCorrectAnswer() {
    AnswersStatOngoingStates state;
    if (ongoingCorrectAnswers == 0)
        state = ongoingWrongAnswers >= 2 && drawPercent() >= 50 ? AnswersStatOngoingStates::CORRECT_AFTER_SEVERAL_WRONG
                                                                : AnswersStatOngoingStates::CORRECT;
    else if (ongoingCorrectAnswers == 1)
        state = AnswersStatOngoingStates::SCORRED_OK;
    else
        state = AnswersStatOngoingStates::SCORRED_PERFECT;
    // Counted before the event, so listeners receive a run length that includes this answer.
    ++ongoingCorrectAnswers;
    ongoingWrongAnswers = 0;
    onAnswerStateChanged.Raise(state, ongoingCorrectAnswers);
}

void PlayerAnswersOngoingStatistics::AddWrongAnswer() {
    ++ongoingWrongAnswers;
    ongoingCorrectAnswers = 0;
    // The first two wrong answers in a row give WRONG, the third and later ones SCORRED_BADLY.
    const auto state =
        ongoingWrongAnswers <= 2 ? AnswersStatOngoingStates::WRONG : AnswersStatOngoingStates::SCORRED_BADLY;
    onAnswerStateChanged.Raise(state, ongoingWrongAnswers);
}
