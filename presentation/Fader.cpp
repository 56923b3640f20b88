/*
 * Starts a fade, then waits the same 1.5 s so that the next begins as it ends; canFade is read
 * only after a full 3 s pulse.
 */
#include "presentation/Fader.h"

#include "platform/engine/Wait.h"
#include "platform/ui/TweenFactories.h"

engine::Routine Fader::FadeLoop() {
    constexpr float kSeconds = 1.5f;
    do {
        if (textToFade) ui::DoFade(*textToFade, 0.2f, kSeconds);
        co_await engine::WaitForSeconds(kSeconds);
        if (textToFade) ui::DoFade(*textToFade, 1, kSeconds);
        co_await engine::WaitForSeconds(kSeconds);
    } while (canFade);
}
