#pragma once
// The aspect factor of the screen adapters: 0 on a screen of the biggest ratio (or wider), 1 on one of
// the smallest (or taller), linear between. The ratio is clamped into that range first, so a landscape
// window does not push the elements' values beyond the ones the scene gives for its two bounds.
#include <optional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace screenratio {

constexpr float kSmallest = 0.4736842f;  // a tall phone

// Width ÷ height of the screen; none while it has no height or width (a minimised window).
std::optional<float> Current();
float Factor(float ratio, float smallest, float biggest);
// From the value at factor 0 to the one at factor 1.
inline float Between(float atBiggest, float atSmallest, float k) { return atBiggest + k * (atSmallest - atBiggest); }

// Sets each listed element's scale between its two values (lists of unequal length: the shortest counts).
void ScaleBetween(const std::vector<engine::Ref<engine::GameObject>>& elements, const std::vector<float>& atBiggest,
                  const std::vector<float>& atSmallest, float k);

}  // namespace screenratio
