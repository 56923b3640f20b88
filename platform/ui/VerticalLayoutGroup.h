#pragma once
// Stacks the active children top to bottom inside the padding, `spacing` apart. A child keeps its own
// size unless the group controls it: a controlled width fills the padded width, controlled heights
// share the padded height equally. The stack and each narrower child sit by childAlignment.
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/TextAnchor.h"

namespace ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;

protected:
    void PlaceChildren(const std::vector<engine::GameObject*>& children, engine::Vec2 size) override;
};

}  // namespace ui
