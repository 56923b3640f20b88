/*
 * Moves its own object's pivot to the pointer on each drag event, with no screen limit.
 */
#include "presentation/KeyboardDragHandler.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasSpace.h"

void KeyboardDragHandler::OnDrag(const ui::PointerEventData& event) { ui::SetWorldPivot(gameObject(), event.position); }
