#include "platform/net/room/RoomViewTable.h"

#include "platform/engine/Log.h"

namespace net {

bool RoomViewTable::Bind(int viewId, Receiver receiver) { return receivers_.emplace(viewId, std::move(receiver)).second; }

void RoomViewTable::Dispatch(const RpcCall& call) const {
    auto it = receivers_.find(call.viewId);
    if (it == receivers_.end()) {
        engine::Log::Warning("Room call '", call.method, "' for unknown view ", call.viewId, " dropped");
        return;
    }
    // A copy: the receiver may destroy its own view.
    const Receiver receiver = it->second;
    receiver(call);
}

}  // namespace net
