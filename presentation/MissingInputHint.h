#pragma once
// Beside a form's submit control: a press on the control while it takes none says what the form still
// needs ("Still needed: your name and your consent to the terms."), in the hint label next to the form.
// The hint then follows what the player fills in, and hides once nothing is missing. Its words come
// from the interface-text table: "stillNeededTxt" around the list, "listAndTxt" before its last item,
// "listCommaTxt" before the others.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

class MissingInputHint : public engine::Component, public ui::PointerDownHandler {
public:
    struct Requirement {
        std::function<bool()> met;
        std::string missing;  // identifier of the text that asks for it, e.g. "needNameTxt" ("your name")
    };

    // Scene data: the submit control (on this object), the hint label (hidden at first), and what the
    // form needs.
    engine::Ref<ui::Selectable> submit;
    engine::Ref<ui::Text> hint;
    std::vector<Requirement> requirements;

    // What is missing, as the hint says it; empty when nothing is.
    std::string MissingText() const;

    void Update() override;
    void OnPointerDown(const ui::PointerEventData& event) override;

private:
    void Show();
};
