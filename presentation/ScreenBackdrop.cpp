/*
 * Runs after the frame's updates, switches exactly one of the two images on, and mirrors the
 * panel's image into the backdrop while the panel is a column.
 */
#include "presentation/ScreenBackdrop.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "presentation/PortraitScreenFit.h"

namespace {

void Enable(ui::Image& image, bool enabled) {
    if (image.enabled() != enabled) image.SetEnabled(enabled);
}

}  // namespace

void ScreenBackdrop::LateUpdate() {
    auto* backdrop = gameObject().GetComponent<ui::Image>();
    auto* image = panel ? panel->GetComponent<ui::Image>() : nullptr;
    if (!backdrop || !image) return;
    const auto* fit = panel->GetComponent<PortraitScreenFit>();
    // A hidden panel is no column, so its backdrop goes off with it.
    const bool column = panel->activeInHierarchy() && fit && fit->ColumnScale() > 0;
    Enable(*backdrop, column);
    Enable(*image, !column);
    if (!column) return;
    backdrop->color = image->color;
    // Multiplies in the fade of the panel's canvas groups, so both fade together.
    backdrop->color.a *= ui::CanvasGroup::EffectiveAlpha(*panel);
    backdrop->sprite = image->sprite;
    backdrop->raycastTarget = image->raycastTarget;
}
