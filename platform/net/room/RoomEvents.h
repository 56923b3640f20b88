#pragma once
// The callbacks of a room client, raised while the client is polled. Listeners added with Listen(component, ...)
// leave when their component is destroyed, which must happen before the client goes.
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/net/room/RoomTypes.h"

namespace net {

struct RoomEvents {
    engine::Event<void()> connectedToMaster;  // also after leaving a room, and again on a connect while connected
    engine::Event<void()> joinedLobby;        // followed by a room-list update
    engine::Event<void(const std::vector<RoomListing>&)> roomListUpdate;  // the complete list
    engine::Event<void()> createdRoom;        // followed by joinedRoom
    engine::Event<void()> joinedRoom;
    engine::Event<void(FailureCode, const std::string&)> createRoomFailed;
    engine::Event<void(FailureCode, const std::string&)> joinRoomFailed;
    engine::Event<void(const Player&)> playerEntered;  // to the members already there, not to the newcomer
    engine::Event<void(const Player&)> playerLeft;
    engine::Event<void(const Player&)> masterSwitched;  // the new master
    engine::Event<void()> leftRoom;
    engine::Event<void(DisconnectCause)> disconnected;
};

}  // namespace net
