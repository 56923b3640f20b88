/*
 * Tests the pointer's screen position but moves the rectangle to the event's other position. On a
 * 1920-wide screen, x = 1 moves it while 0 and 1920 do not.
 */
#include "presentation/DragnMove.h"

#include "platform/device/Screen.h"
#include "platform/ui/CanvasSpace.h"

void DragnMove::OnDrag(const ui::PointerEventData& event) {
    const engine::Vec2 p = event.screenPosition;
    const bool inside = p.x > 0 && p.x < static_cast<float>(device::Screen::width()) && p.y > 0 &&
                        p.y < static_cast<float>(device::Screen::height());
    if (inside && rectTransform) ui::SetWorldPivot(*rectTransform, event.position);
}
