#pragma once
// The sides of a panel that is laid out as a portrait column on a wide screen: two strips, left and
// right of the column, show the panel's own colour and picture and take clicks whenever the panel is
// shown, so a screen or a modal's shade covers the whole screen and not only its column. The object
// carrying it fills the canvas just under the panel; its children "Left" and "Right" are the strips.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class ScreenBackdrop : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;  // scene data

    void Awake() override;
    // Late, so a panel shown by a routine in this frame is backed in the same frame.
    void LateUpdate() override;
};
