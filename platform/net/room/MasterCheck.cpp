/*
 * Compares join numbers to tell whether a call came from the current master; while no master is
 * known, every call is refused.
 */
#include "platform/net/room/MasterCheck.h"

#include "platform/engine/Log.h"
#include "platform/net/room/Room.h"
#include "platform/net/room/RoomClient.h"

namespace net {

bool SentByMaster(const RpcCall& call, const char* what) {
    const Player* master = Room::Client().MasterClient();
    if (master && master->joinNumber == call.senderJoinNumber) return true;
    engine::Log::Warning(what, " ignored: not sent by the room's master");
    return false;
}

}  // namespace net
