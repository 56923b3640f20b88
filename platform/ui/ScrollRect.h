#pragma once
// A scroll view: its object is the viewport, drawn clipped to its rectangle, and `content` is a child stacked
// from the viewport's top. The content is as tall as its active children laid one under the other (with the
// spacing and padding of its vertical layout group, when it has one); the normalised position chooses what
// shows: y 1 the top, y 0 the bottom.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"

namespace ui {

class ScrollRect : public engine::Component {
public:
    engine::Ref<engine::GameObject> content;

    engine::Vec2 normalizedPosition() const { return position_; }
    void SetNormalizedPosition(engine::Vec2 position);
    float ContentHeight() const;
    void LateUpdate() override;

private:
    void Place();

    engine::Vec2 position_{0, 1};
};

}  // namespace ui
