/*
 * Packs the listings in one greedy pass: each entry is encoded once just to measure it, and a
 * running byte count decides when the collected part is moved out as a message.
 */
#include "platform/net/room/RoomListMessages.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/net/ClientLog.h"
#include "platform/net/room/RoomMessageCodec.h"

namespace net {

std::vector<OutgoingRoomMessage> RoomListMessages(const std::vector<RoomListing>& rooms, size_t maxMessageBytes) {
    // The longer of the two empty messages, so that a part may become the closing update.
    const size_t empty = std::max(EncodeRoomMessage(msg::ServerMessage(msg::RoomListPart{})).size(),
                                  EncodeRoomMessage(msg::ServerMessage(msg::RoomListUpdate{})).size());
    std::vector<OutgoingRoomMessage> messages;
    std::vector<RoomListing> part;
    size_t bytes = empty;
    for (const RoomListing& room : rooms) {
        // Counting a comma for the first entry too puts the sum slightly over the real size, never
        // under it.
        const size_t entry = EncodeRoomListing(room).size() + 1;  // and its comma
        if (empty + entry > maxMessageBytes) {
            engine::Log::Warning("Room service: room '", LogText(room.name), "' is left out of the room list: its entry of ",
                                 entry, " bytes does not fit in a message");
            continue;
        }
        // Say empty is 40, the limit 250 and each entry 100: the count goes 140, 240, and the
        // third entry sends the first two off as a part. The check above ensures that an entry
        // fits on its own, so `part` is not empty here.
        if (bytes + entry > maxMessageBytes) {
            messages.emplace_back(msg::RoomListPart{std::exchange(part, {})});
            bytes = empty;
        }
        part.push_back(room);
        bytes += entry;
    }
    // Added even for an empty list, which gives one update without rooms.
    messages.emplace_back(msg::RoomListUpdate{std::move(part)});
    return messages;
}

}  // namespace net
