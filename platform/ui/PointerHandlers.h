#pragma once
// What a component implements to hear the pointer. The event system sends a press, its release and the
// drags between them to the nearest object at or above the pressed target that has a component of the
// matching kind, and a click to every click handler on the object of the widget that took it.
#include "platform/engine/Vector.h"

namespace ui {

struct PointerEventData {
    engine::Vec2 position;        // canvas units of the canvas on top, y upwards
    engine::Vec2 screenPosition;  // pixels from the screen's lower-left corner
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClicked(const PointerEventData& event) = 0;
};

}  // namespace ui
