#pragma once
// Turns the end of the game screen's map animation into a broker message.
#include "platform/engine/Component.h"

class OnMapMoveFinishMsg : public engine::Component {
public:
    // Called by the map animation's end event.
    void OnMapMoveFinish();
};
