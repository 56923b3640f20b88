#pragma once
// The backdrop of a panel that is laid out as a portrait column on a wider screen: while the panel shows
// as a column, the object carrying this component, which fills the canvas just under the panel, shows the
// panel's own colour and picture and takes its clicks, and the panel's picture steps aside (a second,
// column-sized copy would show its edges), so a screen or a modal's shade covers the whole screen and not
// only its column. While the panel fills the screen it draws itself as built.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class ScreenBackdrop : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;  // scene data

    // Late, so a panel shown by a routine in this frame is backed in the same frame.
    void LateUpdate() override;
};
