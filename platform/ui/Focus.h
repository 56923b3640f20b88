#pragma once
// Small helpers for scene references that may be empty: showing or hiding an object, and moving the
// keyboard focus between input fields.
#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"

namespace ui {

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

inline bool Focused(const engine::Ref<InputField>& field) { return field && field->isFocused(); }

// Focuses `field` through the event system's selection.
void Focus(const engine::Ref<InputField>& field);

// One Tab press: each field that had the focus as the frame began hands it to the next one, round.
void FocusNext(const engine::Ref<InputField>& first, const engine::Ref<InputField>& second,
               const engine::Ref<InputField>& third);

}  // namespace ui
