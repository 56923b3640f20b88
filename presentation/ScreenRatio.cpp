/*
 * Holds the arithmetic the screen adapters share: the current ratio becomes a factor, and the
 * factor picks a scale between two listed values.
 */
#include "presentation/ScreenRatio.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Screen.h"

namespace screenratio {

std::optional<float> Current() {
    const int width = device::Screen::width(), height = device::Screen::height();
    if (width <= 0 || height <= 0) return std::nullopt;
    return static_cast<float>(width) / static_cast<float>(height);
}

float Factor(float ratio, float smallest, float biggest) {
    // std::clamp needs its low bound first, so min and max allow the two bounds to come in either
    // order.
    const float clamped = std::clamp(ratio, std::min(smallest, biggest), std::max(smallest, biggest));
    // With bounds 0.5 and 0.75, a ratio of 0.65 gives 0.1 / 0.25 = 0.4. The bounds must differ,
    // since their difference is the divisor.
    return std::fabs((biggest - clamped) / (biggest - smallest));
}

void ScaleBetween(const std::vector<engine::Ref<engine::GameObject>>& elements, const std::vector<float>& atBiggest,
                  const std::vector<float>& atSmallest, float k) {
    const size_t count = std::min({elements.size(), atBiggest.size(), atSmallest.size()});
    for (size_t i = 0; i < count; ++i)
        if (engine::GameObject* element = elements[i].get()) {
            const float scale = Between(atBiggest[i], atSmallest[i], k);
            element->rect.localScale = {scale, scale, 0};
        }
}

}  // namespace screenratio
