#pragma once
// Records what a room client raises, in order, as short lines ("entered 2 Bea", "rpc Start from 1 30",
// "disconnected closed by server"), the calls being those that reach the view `recordingView`.
#include <string>
#include <vector>

#include "platform/net/room/RoomClient.h"

namespace testsupport {

void RecordRoomEvents(net::RoomClient& client, std::vector<std::string>& seen, int recordingView);

}  // namespace testsupport
