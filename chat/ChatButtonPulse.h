#pragma once
// The new-message pulse of a chat button: its scale goes towards `pulseScale` and, when it has a picture, its
// tint towards a soft red, 0.2 s five times over; then the button rests at `restScale` and white again.
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"

namespace chat {

void PulseChatButton(engine::GameObject& button, engine::Vec3 pulseScale, engine::Vec3 restScale);

}  // namespace chat
