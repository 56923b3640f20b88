#pragma once
// Callbacks a scene binds to clicks on an object that is not a button (an input field, a picture).
#include "platform/engine/Component.h"
#include "platform/engine/ListenerList.h"
#include "platform/ui/PointerHandlers.h"

namespace ui {

class ClickEvents : public engine::Component, public PointerClickHandler {
public:
    engine::ListenerList<void()> onClick;

    void OnPointerClicked(const PointerEventData&) override { onClick.Raise(); }
};

}  // namespace ui
