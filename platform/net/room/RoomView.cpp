/*
 * Connects a scene object to the room's remote calls. Awake binds the view's id in the client's
 * table, whose dispatch leads into Receive, which picks the observed stream or a registered
 * method. Sending, the ownership test and the periodic write reach the client through the weak
 * table handle, so they first check that table and client still exist.
 */
#include "platform/net/room/RoomView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/net/room/Room.h"

namespace net {

void RoomView::RegisterRpc(const std::string& method, RpcShape shape, Receiver receiver) {
    // Registering a name again replaces its shape and receiver. One registered under kStreamMethod
    // would never run, because Receive takes that name first.
    methods_[method] = Method{shape, std::move(receiver)};
}

void RoomView::Awake() {
    RoomClient& device = client ? *client : Room::Client();
    std::shared_ptr<RoomViewTable> table = device.Views();
    if (!table->Bind(viewId, [this](const RpcCall& call) { Receive(call); })) {
        engine::Log::Error("Room view ", viewId, " on '", gameObject().name, "' is already taken; this view gets no calls");
        return;
    }
    // Set only after a successful bind: a view whose id was taken keeps an empty handle, so its
    // sends are dropped and IsMine stays false.
    table_ = table;
    // The id is captured by value, so a later change of viewId still releases the bound one. The
    // early return above skips this, or a refused view would unbind the holder of the id.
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

bool RoomView::IsMine() const {
    const auto table = table_.lock();
    RoomClient* device = table ? table->Client() : nullptr;
    return device && device->InRoom() && device->IsMasterClient();
}

void RoomView::Update() {
    if (observedComponents.empty()) return;
    sinceWrite_ += engine::Time::unscaledDeltaTime();
    if (sinceWrite_ < kWriteSeconds) return;
    // Starts again from zero instead of subtracting the interval: a frame of 0.35 s causes one
    // write, not three.
    sinceWrite_ = 0;
    const auto table = table_.lock();
    RoomClient* device = table ? table->Client() : nullptr;
    if (device && IsMine() && device->Players().size() > 1) WriteStreams(*device);
}

void RoomView::WriteStreams(RoomClient& device) {
    RoomStream stream = RoomStream::Writing();
    for (const auto& component : observedComponents)
        if (auto* observer = dynamic_cast<RoomStreamObserver*>(component.get())) observer->OnRoomSerializeView(stream);
    device.SendRpc(viewId, kStreamMethod, RpcTarget::Others, MakeRpcArgs(stream.Text()));
}

void RoomView::ReadStreams(const RpcCall& call) {
    // Observers that wrote nothing still send one empty text, which has this shape and parses to a
    // stream without numbers.
    if (RpcShape::Of(call.args) != RpcShape::Texts(1)) {
        engine::Log::Warning("Observed stream for view ", viewId, " dropped: it is not one text");
        return;
    }
    const auto table = table_.lock();
    const Player* owner = table && table->Client() ? table->Client()->MasterClient() : nullptr;
    // The sender is compared with the master known now, so a write that arrives after the client
    // has learned of a new master is dropped.
    if (!owner || owner->joinNumber != call.senderJoinNumber) {
        engine::Log::Warning("Observed stream for view ", viewId, " from player ", call.senderJoinNumber,
                             ", who does not own it, dropped");
        return;
    }
    auto stream = RoomStream::Reading(call.Text(0));
    if (!stream) {
        engine::Log::Warning("Observed stream for view ", viewId, " dropped: it is not a list of numbers");
        return;
    }
    std::vector<engine::Ref<engine::Component>> observers = observedComponents;  // a reader may change the list
    // All observers share one read cursor, so each must read exactly as many numbers as it wrote.
    // If the first wrote three and reads two, the second starts on the first one's last number.
    for (const auto& component : observers)
        if (auto* observer = dynamic_cast<RoomStreamObserver*>(component.get())) observer->OnRoomSerializeView(*stream);
}

void RoomView::Receive(const RpcCall& call) {
    if (call.method == kStreamMethod) {
        ReadStreams(call);
        return;
    }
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
