/*
 * Each frame turns a noted press into one count, so several presses within one frame count only
 * once.
 */
#include "content/APIMenuBtnHandler.h"

#include "platform/engine/Time.h"

void APIMenuBtnHandler::Update() {
    const float now = engine::Time::time();
    if (pressed) {
        pressed = false;
        lastTapTime = now;
        if (++clickCount >= targetClicks) {
            clickCount = 0;
            onTapClick.Raise();
        }
    }
    if (now - lastTapTime > tapSpeed) clickCount = 0;
}
