#pragma once
// The hidden tap area of the settings menu: `targetClicks` presses, each within `tapSpeed` seconds of
// the one before, raise onTapClick once; a longer pause starts the count again.
#include "platform/engine/ListenerList.h"
#include "platform/ui/Selectable.h"

class APIMenuBtnHandler : public ui::Selectable {
public:
    int targetClicks = 5;
    float tapSpeed = 0.2f;
    int clickCount = 0;
    float lastTapTime = -10;
    bool pressed = false;
    engine::ListenerList<void()> onTapClick;  // the scene sets its listeners

    void OnPointerClick() override { pressed = true; }
    void Update() override;
};
