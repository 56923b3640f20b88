#pragma once
// Fixed-width metrics for tests and for fonts that cannot be opened: every code point advances
// 0.6 × size, a line is 1.2 × size tall.
#include "platform/ui/FontMetrics.h"

namespace ui {

class StubFontMetrics : public FontMetrics {
public:
    static constexpr float kAdvancePerSize = 0.6f;
    static constexpr float kLineHeightPerSize = 1.2f;
    static constexpr float kAscentPerSize = 0.9f;

    float Advance(const Font& font, char32_t) override { return kAdvancePerSize * font.size; }
    float LineHeight(const Font& font) override { return kLineHeightPerSize * font.size; }
    float Ascent(const Font& font) override { return kAscentPerSize * font.size; }
};

}  // namespace ui
