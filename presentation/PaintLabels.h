#pragma once
// Gives every label of a list that still exists one colour.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/media/Color.h"

template <class Label>
void PaintLabels(const std::vector<engine::Ref<Label>>& labels, media::Color color) {
    for (const auto& label : labels)
        if (label) label->color = color;
}
