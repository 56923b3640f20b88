/*
 * Multiplies a graphic's own colour, channel by channel, by its state tint and, when a Selectable
 * sits on the same object, by that widget's look.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"

namespace ui {

media::Color Graphic::DrawnColor() const {
    media::Color tint = stateTint;
    if (const auto* widget = gameObject().GetComponent<Selectable>()) {
        const media::Color look = widget->LookTint();
        tint = {tint.r * look.r, tint.g * look.g, tint.b * look.b, tint.a * look.a};
    }
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

}  // namespace ui
