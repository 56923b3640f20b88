#pragma once
// Whether the pointer holds the button, and whether it went down or up since last asked: reading
// isDown or isUp clears it, so each press and each release is seen once.
#include "platform/engine/Component.h"
#include "platform/ui/PointerHandlers.h"

class ButtonState : public engine::Component, public ui::PointerDownHandler, public ui::PointerUpHandler {
public:
    bool isPressed() const { return _isPressed; }
    bool isDown();
    bool isUp();

    void OnPointerDown(const ui::PointerEventData& event) override;
    void OnPointerUp(const ui::PointerEventData& event) override;

private:
    bool _isPressed = false;
    bool _isDown = false;
    bool _isUp = false;
};
