/*
 * Counts seconds down in a coroutine, one step per frame, and raises a static event at the end.
 * Running countdowns share remaingTime and the label.
 */
#include "quiz/Timer.h"

#include <string>

#include "platform/engine/SingleInstance.h"
#include "platform/engine/Time.h"

engine::Ref<Timer> Timer::Instance;
engine::Event<Timer::TimerFinish> Timer::timerFinished;

void Timer::Awake() { engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent); }

void Timer::Start() {
    if (startTimerAtBeginning) StartTimer(_countdownTime);
}

void Timer::StartTimer(int time) { StartCoroutine(Countdown(static_cast<float>(time))); }

void Timer::StopTimer() { StopAllCoroutines(); }

engine::Routine Timer::Countdown(float time) {
    float elapsed = 0;
    while (true) {
        // Reads the value written in the previous frame, so the end comes the frame after it fell to 0.
        if (!(remaingTime > 0)) {
            // Stopping comes before the event, so a countdown that a subscriber starts in response
            // is not stopped with the old ones.
            StopAllCoroutines();
            // Must be above 0 again, or the next countdown would finish at its first check.
            remaingTime = 1;
            timerFinished.Raise();
            co_return;
        }
        elapsed += engine::Time::deltaTime();
        remaingTime = time - elapsed;
        // The cast cuts off the fraction: 89.9 shows as 89.
        if (timerText) timerText->text = std::to_string(static_cast<int>(remaingTime));
        co_await engine::NextFrame();
    }
}
