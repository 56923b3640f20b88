#pragma once
// The operator's two small buttons for the pending-user files, in a strip along the bottom edge of `parent`:
// "SaveOffline" keeps the current player's record on the device, "SendPending" sends every kept record.
#include "platform/engine/GameObject.h"

class SaveStatsOffline;

namespace scenes {

void BuildPendingUserControls(engine::GameObject& parent, SaveStatsOffline& store);

}  // namespace scenes
