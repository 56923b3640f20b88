/*
 * Decides when a group must place its children again and converts offsets into anchored positions.
 * Apply records the size and children it used, and LateUpdate compares the current ones with that
 * record, so an unchanged group costs no new placement. The placing itself is left to the derived
 * class.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/ui/CanvasSpace.h"
#include "platform/ui/LayoutElement.h"

namespace ui {

std::vector<engine::GameObject*> LayoutGroup::ActiveChildren() const {
    std::vector<engine::GameObject*> children;
    for (const auto& child : gameObject().children())
        if (child->activeSelf() && !child->IsDestroyed())
            if (const auto* element = child->GetComponent<LayoutElement>(); !element || !element->ignoreLayout)
                children.push_back(child.get());
    return children;
}

engine::Vec2 LayoutGroup::OwnSize() const {
    const engine::Rect rect = LocalRect(gameObject());
    return {rect.width, rect.height};
}

void LayoutGroup::Apply() {
    const auto children = ActiveChildren();
    laidOutSize_ = OwnSize();
    laidOutChildren_.assign(children.begin(), children.end());
    PlaceChildren(children, laidOutSize_);
}

void LayoutGroup::LateUpdate() {
    const auto children = ActiveChildren();
    const auto same = [](const engine::GameObject* now, const engine::Ref<engine::GameObject>& then) {
        return then == now;
    };
    // Order and number count as well as identity. A destroyed child's reference is empty and so
    // matches no current child.
    const bool sameChildren =
        std::equal(children.begin(), children.end(), laidOutChildren_.begin(), laidOutChildren_.end(), same);
    if (!sameChildren || OwnSize() != laidOutSize_) Apply();
}

void LayoutGroup::Place(engine::GameObject& child, engine::Vec2 offset, engine::Vec2 size) {
    engine::RectTransform& rect = child.rect;
    rect.anchorMin = rect.anchorMax = {0, 1};
    rect.sizeDelta = size;
    // The anchored position locates the pivot, with y upwards: size 100 by 40 at offset (10, 20)
    // with a centred pivot gives (60, -40).
    rect.anchoredPosition = {offset.x + rect.pivot.x * size.x, -(offset.y + (1 - rect.pivot.y) * size.y)};
}

}  // namespace ui
