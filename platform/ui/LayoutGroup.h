#pragma once
// Base of the components that place their object's active children. A group lays out when asked
// (Apply, or LayoutRebuilder for a whole branch), and in LateUpdate whenever its set of active
// children or its own size changed since it last did, so a child moved by a tween keeps its place
// until then. Placed children are anchored at the group's upper-left corner. A child whose
// LayoutElement ignores layout keeps its own place.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"

namespace ui {

class LayoutGroup : public engine::Component {
public:
    void Apply();
    void LateUpdate() override;

protected:
    // Places `children` (the active ones, in order) in a group rectangle of `size`.
    virtual void PlaceChildren(const std::vector<engine::GameObject*>& children, engine::Vec2 size) = 0;
    // Puts a child at `offset` (right and down from the group's upper-left corner) with `size`.
    static void Place(engine::GameObject& child, engine::Vec2 offset, engine::Vec2 size);

private:
    std::vector<engine::GameObject*> ActiveChildren() const;
    engine::Vec2 OwnSize() const;

    std::vector<engine::Ref<engine::GameObject>> laidOutChildren_;  // empty once destroyed
    engine::Vec2 laidOutSize_;
};

}  // namespace ui
