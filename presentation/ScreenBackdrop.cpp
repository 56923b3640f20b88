#include "presentation/ScreenBackdrop.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/Image.h"

namespace {

constexpr const char* kSides[] = {"Left", "Right"};

}  // namespace

void ScreenBackdrop::Awake() {
    for (int side = 0; side < 2; ++side) {
        auto* strip = engine::GameObject::Create(kSides[side], &gameObject());
        strip->rect.anchorMin = {side * 0.5f, 0};
        strip->rect.anchorMax = {0.5f + side * 0.5f, 1};
        strip->rect.pivot = {static_cast<float>(side), 0.5f};
        strip->AddComponent<ui::Image>()->SetEnabled(false);
    }
}

void ScreenBackdrop::LateUpdate() {
    const auto* image = panel ? panel->GetComponent<ui::Image>() : nullptr;
    const bool shown = image && image->isActiveAndEnabled();
    // Each strip spans from the canvas edge to the edge of the column as laid out (whatever a tween does to
    // its scale): the panel's own proportions at the canvas's height. None while the panel fills the canvas.
    const engine::Rect column = shown ? ui::LocalRect(*panel) : engine::Rect{};
    const float halfColumn =
        column.height > 0 ? column.width * ui::LocalRect(gameObject()).height / column.height / 2 : 0;
    for (const char* side : kSides) {
        engine::GameObject* strip = gameObject().FindChild(side);
        auto* backdrop = strip ? strip->GetComponent<ui::Image>() : nullptr;
        if (!backdrop) continue;
        if (backdrop->enabled() != shown) backdrop->SetEnabled(shown);
        if (!shown) continue;
        strip->rect.sizeDelta = {-halfColumn, 0};
        backdrop->color = image->color;
        backdrop->color.a *= ui::CanvasGroup::EffectiveAlpha(*panel);
        backdrop->sprite = image->sprite;
        backdrop->raycastTarget = image->raycastTarget;
    }
}
