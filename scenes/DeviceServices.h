#pragma once
// The main scene's device services: the share control's screenshot share, the remote settings and the push
// start-up, on the managers object.
#include "platform/engine/GameObject.h"

namespace scenes {

void BuildDeviceServices(engine::GameObject& managers, engine::GameObject& shareButton);

}  // namespace scenes
