#pragma once
// Counts down the time the player has for one question, in whole-second ticks shown as "mm:ss";
// when the time is used up it hands the question back to the round as unanswered.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"

class QuestionTimer : public engine::Component {
public:
    static engine::Ref<QuestionTimer> Instance;  // a second copy removes only itself

    float questionTimeLeft = 20;
    float questionTimeLeftCache = 0;
    engine::Ref<ui::Text> questionTimerText;  // scene data
    bool stopQuestionTimer = true;            // no new tick may start: stopped, or a tick runs
    float totalQuestionTime = 20;

    void Awake() override;
    void Update() override;

    void Reset_Start_QuestionTimer();
    void StopQuestionTimerNow();

private:
    engine::Routine WaitQuestionTimeToExpire();
};
