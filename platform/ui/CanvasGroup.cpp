/*
 * Combines the canvas groups on the path from an object to its root into one alpha or one
 * yes-or-no answer. The three queries share a single walk and differ only in what they gather;
 * with no group on the path they give 1 or true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"

namespace ui {
namespace {

template <class Visit>
void ForEachGroupAbove(const engine::GameObject& object, Visit visit) {
    // Looks through all components, so several groups on one object each count. Alphas of 0.5 and
    // 0.5 on the path give 0.25.
    for (const engine::GameObject* at = &object; at; at = at->parent())
        for (const auto& component : at->components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(component.get());
                group && group->enabled() && !group->IsDestroyed())
                visit(*group);
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const engine::GameObject& object) {
    float alpha = 1;
    ForEachGroupAbove(object, [&](const CanvasGroup& group) { alpha *= group.alpha; });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const engine::GameObject& object) {
    bool allowed = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& group) { allowed = allowed && group.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const engine::GameObject& object) {
    bool allowed = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& group) { allowed = allowed && group.blocksRaycasts; });
    return allowed;
}

}  // namespace ui
