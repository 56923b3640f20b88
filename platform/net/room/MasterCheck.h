#pragma once
// Calls that only the room's master may send are obeyed only from the current master.
#include "platform/net/room/RpcArgs.h"

namespace net {

// True when the call's stamped sender is the current master; otherwise logs that `what` was ignored.
bool SentByMaster(const RpcCall& call, const char* what);

}  // namespace net
