#pragma once
// A countdown label with a static finish event; the room's wait-before-start countdown runs on it.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"

class Timer : public engine::Component {
public:
    using TimerFinish = void();

    static engine::Ref<Timer> Instance;               // a second copy removes only itself
    static engine::Event<TimerFinish> timerFinished;  // raised when a countdown reaches its end

    engine::Ref<ui::Text> timerText;   // shows the whole seconds left
    int _countdownTime = 0;            // seconds counted when the countdown starts by itself
    bool startTimerAtBeginning = false;
    float remaingTime = 1;             // seconds left; back to 1 whenever a countdown finishes

    void Awake() override;
    void Start() override;

    // Starts a countdown; one already running goes on beside it, and the first to end stops both.
    void StartTimer(int time);
    // Stops every countdown at once; the remaining time and the label keep their values.
    void StopTimer();

private:
    engine::Routine Countdown(float time);
};
