#pragma once
// Fades, locks or lets clicks through a whole branch: its settings apply to its object and every
// descendant. Groups on the way up combine: alphas multiply, and one group saying no is enough.
#include "platform/engine/Component.h"

namespace ui {

class CanvasGroup : public engine::Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Product of the alphas of the enabled groups at and above `object`.
    static float EffectiveAlpha(const engine::GameObject& object);
    // False when an enabled group at or above `object` is not interactable.
    static bool AllowsInteraction(const engine::GameObject& object);
    // False when an enabled group at or above `object` lets clicks pass through.
    static bool AllowsRaycasts(const engine::GameObject& object);
};

}  // namespace ui
