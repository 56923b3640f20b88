#pragma once
// On an input field: a click on the field lays the input overlay around it.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandlers.h"

class DetectInputFocus : public engine::Component, public ui::PointerClickHandler {
public:
    engine::Ref<ui::InputField> nativeInput;  // the field on the same object, taken at start

    void Start() override;
    void OnPointerClicked(const ui::PointerEventData& event) override;
};
