#pragma once
// The lobby's room list as the messages that carry it, each within the message limit: one RoomListUpdate when the
// list fits, else RoomListParts and a closing RoomListUpdate, in list order. An entry too long for a message of its
// own (a name and listed properties near the limit) is left out with a log line.
#include <cstddef>
#include <vector>

#include "platform/net/room/OutgoingRoomMessage.h"
#include "platform/net/room/RoomTypes.h"

namespace net {

std::vector<OutgoingRoomMessage> RoomListMessages(const std::vector<RoomListing>& rooms, size_t maxMessageBytes);

}  // namespace net
