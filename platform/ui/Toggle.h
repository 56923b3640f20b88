#pragma once
// An on/off switch: a press flips it and tells the onValueChanged listeners.
#include "platform/engine/ListenerList.h"
#include "platform/ui/Selectable.h"

namespace ui {

class Toggle : public Selectable {
public:
    bool isOn = false;  // a builder may set it directly: no listener is told
    engine::ListenerList<void(bool)> onValueChanged;

    // Sets the state; the listeners hear of it only when it changes.
    void SetIsOn(bool on);

    void OnPointerClick() override { Flip(); }
    void OnSubmit() override { Flip(); }

private:
    void Flip();
};

}  // namespace ui
