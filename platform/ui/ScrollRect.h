#pragma once
// A scroll view: its object is the viewport, drawn clipped to its rectangle (and taking pointer hits only
// inside it), and `content` is a child stacked from the viewport's top. The content is as tall as its active
// children laid one under the other (with the spacing and padding of its vertical layout group, when it has
// one), or as the rows of its grid layout group; the normalised position chooses what shows: y 1 the top,
// y 0 the bottom. A press and drag inside the viewport moves the content with the pointer.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/ui/PointerHandlers.h"

namespace ui {

class ScrollRect : public engine::Component, public PointerDownHandler, public DragHandler {
public:
    engine::Ref<engine::GameObject> content;

    engine::Vec2 normalizedPosition() const { return position_; }
    void SetNormalizedPosition(engine::Vec2 position);
    float ContentHeight() const;
    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    void Place();
    float HiddenHeight() const;

    engine::Vec2 position_{0, 1};
    float pressY_ = 0;        // canvas y of the press that started a drag
    float pressOffset_ = 0;   // how far the content was scrolled down then
};

}  // namespace ui
