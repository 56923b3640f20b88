#pragma once
// The room views of one client by view id: where the client hands each received remote call. A view keeps a weak
// handle to the table, so it can leave it (and stop sending) safely whichever of the two goes first.
#include <functional>
#include <map>

#include "platform/net/room/RpcArgs.h"

namespace net {

class RoomClient;

class RoomViewTable {
public:
    using Receiver = std::function<void(const RpcCall&)>;

    explicit RoomViewTable(RoomClient& client) : client_(&client) {}

    RoomClient* Client() const { return client_; }  // null once the client is gone
    void ForgetClient() { client_ = nullptr; }

    // False (and nothing changes) when another view holds this id.
    bool Bind(int viewId, Receiver receiver);
    void Unbind(int viewId) { receivers_.erase(viewId); }
    // Runs the view's receiver; an unknown view is logged and the call dropped.
    void Dispatch(const RpcCall& call) const;

private:
    RoomClient* client_;
    std::map<int, Receiver> receivers_;
};

}  // namespace net
