#pragma once
// On a rectangle: while dragged, it follows the pointer as long as the pointer lies strictly inside the
// screen; at or beyond an edge it stays where it is.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerHandlers.h"

class DragnMove : public engine::Component, public ui::DragHandler {
public:
    engine::Ref<engine::GameObject> rectTransform;  // its own object, taken at start

    void Start() override { rectTransform = &gameObject(); }
    void OnDrag(const ui::PointerEventData& event) override;
};
