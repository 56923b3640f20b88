/*
 * Moves focus through the event system's selection; an empty field reference or a missing event
 * system makes it a no-op.
 */
#include "platform/ui/Focus.h"

#include "platform/ui/EventSystem.h"

namespace ui {

void Focus(const engine::Ref<InputField>& field) {
    if (field && EventSystem::Instance) EventSystem::Instance->SetSelectedGameObject(&field->gameObject());
}

void FocusNext(const engine::Ref<InputField>& first, const engine::Ref<InputField>& second,
               const engine::Ref<InputField>& third) {
    // Read before any move, or one press could carry the focus on through all three fields.
    const bool a = Focused(first), b = Focused(second), c = Focused(third);
    if (a) Focus(second);
    if (b) Focus(third);
    if (c) Focus(first);
}

}  // namespace ui
