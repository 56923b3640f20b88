#pragma once
// On the on-screen keyboard: while dragged, it follows the pointer.
#include "platform/engine/Component.h"
#include "platform/ui/PointerHandlers.h"

class KeyboardDragHandler : public engine::Component, public ui::DragHandler {
public:
    void OnDrag(const ui::PointerEventData& event) override;
};
