#pragma once
// The answer-streak states that the voice-over reacts to.
enum class AnswersStatOngoingStates {
    CORRECT = 0,
    WRONG = 1,
    SCORRED_OK = 2,
    SCORRED_PERFECT = 3,
    SCORRED_BADLY = 4,
    CORRECT_AFTER_SEVERAL_WRONG = 5,
};
