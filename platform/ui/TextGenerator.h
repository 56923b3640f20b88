#pragma once
// Lays a UTF-8 text out in a rectangle of a given size. Lines break at '\n'; with wrapping on, a line
// that would grow wider than the rectangle breaks after its last space, or mid-word when it has none.
#include <string_view>

#include "platform/engine/Vector.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/TextGenerationSettings.h"
#include "platform/ui/TextLayout.h"

namespace ui {

TextLayout GenerateTextLayout(std::string_view text, engine::Vec2 size, const TextGenerationSettings& settings,
                              FontMetrics& metrics);

}  // namespace ui
