/*
 * Runs the countdown as a chain of one-second coroutines. Update starts a tick when the game runs
 * and time is left, and the tick reopens the gate for the next or ends the question through
 * QuizMngr. stopQuestionTimer is that gate, so Reset_Start_QuestionTimer must open it for each
 * question.
 */
#include "quiz/QuestionTimer.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/engine/SingleInstance.h"
#include "quiz/Globals.h"
#include "quiz/QuizMngr.h"

engine::Ref<QuestionTimer> QuestionTimer::Instance;

namespace {

// At least two digits, as the "00" pattern writes them ("-01" for minus one).
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, value < 0 ? "-%02d" : "%02d", std::abs(value));
    return text;
}

std::string ShortestDecimal(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

void QuestionTimer::Awake() { engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent); }

void QuestionTimer::Update() {
    const bool started = Globals::Instance && Globals::Instance->isGameStarted;
    if (!started || !(questionTimeLeft > 0) || stopQuestionTimer) return;
    // Closed before the tick starts, or the next frame would start a second one.
    stopQuestionTimer = true;
    StartCoroutine(WaitQuestionTimeToExpire());
}

void QuestionTimer::Reset_Start_QuestionTimer() {
    stopQuestionTimer = false;
    questionTimeLeft = totalQuestionTime;
    if (questionTimerText) questionTimerText->text = "00:" + ShortestDecimal(totalQuestionTime);
}

void QuestionTimer::StopQuestionTimerNow() {
    questionTimeLeft = 0;
    stopQuestionTimer = true;
    // Also cancels a waiting tick, which would otherwise see zero time and call QuestionTimeUp.
    StopAllCoroutines();
}

engine::Routine QuestionTimer::WaitQuestionTimeToExpire() {
    // Subtracted before the wait: 20 shows "00:19" at once, and "00:00" stays for a full second
    // before time is up.
    questionTimeLeft -= 1;
    questionTimeLeftCache = questionTimeLeft;
    const int minutes = static_cast<int>(std::floor(questionTimeLeft / 60));
    const int seconds = static_cast<int>(std::floor(std::fmod(questionTimeLeft, 60.0f)));
    if (questionTimerText) questionTimerText->text = TwoDigits(minutes) + ":" + TwoDigits(seconds);
    co_await engine::WaitForSeconds(1);
    if (questionTimeLeft > 0)
        stopQuestionTimer = false;
    else if (QuizMngr::Instance)
        QuizMngr::Instance->QuestionTimeUp();
}
