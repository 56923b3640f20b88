#pragma once
// A push button: a press calls the onClick listeners, if the button is interactable.
// A cloned button keeps the listeners of its template.
#include "platform/engine/ListenerList.h"
#include "platform/ui/Selectable.h"

namespace ui {

class Button : public Selectable {
public:
    engine::ListenerList<void()> onClick;

    void OnPointerClick() override { Press(); }
    void OnSubmit() override { Press(); }

private:
    void Press();
};

}  // namespace ui
