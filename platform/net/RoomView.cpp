/*
 * Connects one view's named methods to the device's room client. Awake claims the view id in the
 * client's table, Send passes calls out through that table's client, and Receive checks incoming
 * calls against the methods registered here before running a receiver. Calls that fit none are
 * logged and dropped.
 */
#include "platform/net/RoomView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/net/Room.h"

namespace net {

// A second registration of a name replaces the first.
void RoomView::RegisterRpc(const std::string& method, RpcShape shape, Receiver receiver) {
    methods_[method] = Method{shape, std::move(receiver)};
}

void RoomView::Awake() {
    RoomClient& device = client ? *client : Room::Client();
    std::shared_ptr<RoomViewTable> table = device.Views();
    if (!table->Bind(viewId, [this](const RpcCall& call) { Receive(call); })) {
        engine::Log::Error("Room view ", viewId, " on '", gameObject().name, "' is already taken; this view gets no calls");
        return;
    }
    // Set only after a successful Bind, so a view whose id was taken cannot send either.
    table_ = table;
    // The id is copied so that cleanup releases the one bound here, even if viewId has changed
    // since.
    AddCleanup([this, boundId = viewId] {
        if (auto bound = table_.lock()) bound->Unbind(boundId);
    });
}

void RoomView::Send(const std::string& method, RpcTarget target, RpcArgs args) {
    const auto table = table_.lock();
    RoomClient* device = table ? table->Client() : nullptr;
    if (!device) {
        engine::Log::Warning("Room call '", method, "' from view ", viewId, ", which has no room client, dropped");
        return;
    }
    device->SendRpc(viewId, method, target, std::move(args));
}

void RoomView::Receive(const RpcCall& call) {
    auto it = methods_.find(call.method);
    if (it == methods_.end()) {
        engine::Log::Warning("Room call '", call.method, "' for view ", viewId, ", which has no such method, dropped");
        return;
    }
    const RpcShape sent = RpcShape::Of(call.args);
    if (sent != it->second.shape) {
        engine::Log::Warning("Room call '", call.method, "' for view ", viewId, " with ", sent.Describe(), " dropped: it takes ",
                             it->second.shape.Describe());
        return;
    }
    const Receiver receiver = it->second.receiver;  // a copy: the receiver may destroy this view
    receiver(call);
}

}  // namespace net
