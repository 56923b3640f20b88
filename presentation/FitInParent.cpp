/*
 * Sets one scale from the parent's room and the object's own size on each update.
 */
#include "presentation/FitInParent.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasSpace.h"

void FitInParent::Update() {
    const engine::GameObject* parent = gameObject().parent();
    engine::RectTransform& rect = gameObject().rect;
    if (!parent || rect.sizeDelta.x <= 0 || rect.sizeDelta.y <= 0) return;
    const engine::Rect room = ui::LocalRect(*parent);
    // A 400 by 200 object in a 300 by 300 room gets min(0.75, 1.5) = 0.75.
    const float scale = std::clamp(std::min(room.width / rect.sizeDelta.x, room.height / rect.sizeDelta.y), 0.0f, 1.0f);
    rect.localScale = {scale, scale, 1};
}
