#pragma once
// Rectangles of interface objects. The outermost canvas's object fills the canvas rectangle; every
// other object is placed in its parent's rectangle by its rect transform. An object outside any canvas
// is placed in an empty rectangle at the origin.
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"

namespace ui {

// The object's rectangle in its parent's space before any scale: the size its content lays out in.
engine::Rect LocalRect(const engine::GameObject& object);
// The object's rectangle in canvas space as drawn and clicked: the local scale of the object and of
// each ancestor below the canvas applies around that object's pivot. A turn about the z axis is
// ignored (the renderer draws it); one about the x or y axis shows as the object's projection.
engine::Rect WorldRect(const engine::GameObject& object);
// The object's pivot in canvas space: its world position on the interface plane.
engine::Vec2 WorldPivot(const engine::GameObject& object);
// Moves the object so that its pivot lies at `canvasPoint`.
void SetWorldPivot(engine::GameObject& object, engine::Vec2 canvasPoint);
// Sets the object's unscaled size, whatever its anchors span.
void SetSizeWithCurrentAnchors(engine::GameObject& object, engine::Vec2 size);

}  // namespace ui
