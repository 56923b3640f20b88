#pragma once
// A networked identity of a scene object. The scene fixes its view id, equal on every device; the components on
// its object register the remote calls they receive, each with the exact argument shape it takes, and send calls
// through the device's room client. A received call of an unknown method or of another shape is logged and dropped.
//   view->RegisterRpc<int>("StartTimerAtNewJoinedUser", [this](int seconds) { ... });
//   view->RegisterRpc("GameOver", net::RpcShape::Texts(1), [this](const net::RpcCall& call) { ... });
//   view->RPC("ReceiveRoomName", net::RpcTarget::Others, roomName, nickName);
// A view can also observe components (RoomStreamObserver): while others are in the room, the owner of the
// object (the room's master, for the scene's objects) writes their stream ten times a second and every other
// device reads it, on the remote call "ObservedStream" that the view keeps to itself.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/net/room/RoomClient.h"
#include "platform/net/room/RoomStream.h"

namespace net {

class RoomView : public engine::Component {
public:
    using Receiver = std::function<void(const RpcCall&)>;

    RoomView() = default;
    RoomView(const RoomView&) = delete;  // a view id belongs to one object; templates are not cloned with it

    // Scene data.
    int viewId = 0;
    RoomClient* client = nullptr;  // the device's client; Room::Client() when left empty
    // Components that implement RoomStreamObserver, written and read in this order.
    std::vector<engine::Ref<engine::Component>> observedComponents;
    static constexpr float kWriteSeconds = 0.1f;
    static constexpr const char* kStreamMethod = "ObservedStream";

    // True on the device that writes the observed streams.
    bool IsMine() const;

    void RegisterRpc(const std::string& method, RpcShape shape, Receiver receiver);
    // Typed: the parameters (int or std::string) give the shape.
    template <class... Params, class Fn>
    void RegisterRpc(const std::string& method, Fn receiver) {
        RegisterRpc(method, RpcShape::For<Params...>(),
                    [receiver = std::move(receiver)](const RpcCall& call) mutable {
                        InvokeWithRpcArgs<Params...>(receiver, call.args);
                    });
    }

    template <class... Values>
    void RPC(const std::string& method, RpcTarget target, const Values&... values) {
        Send(method, target, MakeRpcArgs(values...));
    }

    void Awake() override;
    void Update() override;

private:
    struct Method {
        RpcShape shape;
        Receiver receiver;
    };

    void Send(const std::string& method, RpcTarget target, RpcArgs args);
    void Receive(const RpcCall& call);
    void WriteStreams(RoomClient& device);
    void ReadStreams(const RpcCall& call);

    std::map<std::string, Method> methods_;
    std::weak_ptr<RoomViewTable> table_;
    float sinceWrite_ = 0;
};

}  // namespace net
