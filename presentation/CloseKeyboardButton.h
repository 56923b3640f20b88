#pragma once
// On the input overlay's close area: a press starts the tap's clock, the click that ends it may close
// the keyboard or move the edit to the field it landed on.
#include "platform/engine/Component.h"
#include "platform/ui/PointerHandlers.h"

class CloseKeyboardButton : public engine::Component, public ui::PointerDownHandler, public ui::PointerClickHandler {
public:
    void OnPointerDown(const ui::PointerEventData& event) override;
    void OnPointerClicked(const ui::PointerEventData& event) override;
};
