#pragma once
// The half of one quiz-server connection that serves a service beside the rooms (the text chat, the voice). The
// device's client of that service opens a WebSocket of its own to the same port; its texts are told apart from
// room texts by their start, decoded (a malformed one is logged and dropped) and handed to the service's core,
// and what the core sends is encoded onto the same channel. When the core ends the session, the goodbye goes out
// and the client closes the link; texts of the service that still come are dropped.
// It is used on the room core's thread; what it sends is handed to the channel's own thread.
// `Service` names the core, its messages and its wire form: see ChatConnection.h and VoiceConnection.h.
#include <boost/asio/dispatch.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/net/ClientLog.h"
#include "platform/net/room/RoomTypes.h"
#include "platform/net/websocket/WebSocketChannel.h"

namespace server {

template <class Service>
class ServiceConnection {
public:
    using Core = typename Service::Core;
    using Outgoing = typename Service::Outgoing;

    ServiceConnection(int number, Core& core, std::shared_ptr<net::WebSocketChannel> channel)
        : number_(number), core_(core), channel_(std::move(channel)) {}
    ~ServiceConnection() { Close(); }
    ServiceConnection(const ServiceConnection&) = delete;
    ServiceConnection& operator=(const ServiceConnection&) = delete;

    // True when `text` is a text of this service: its core has it, or it was logged and dropped.
    bool Claims(std::string_view text) {
        if (!Service::IsText(text)) return false;
        if (ended_) {
            net::ClientLog::CurrentWarning("message after the end", "connection ", number_, ": a ", Service::kName,
                                           " message after the ", Service::kName, " ended was dropped");
            return true;
        }
        std::string error;
        const auto message = Service::Decode(text, error, channel_->Settings().maxMessageBytes);
        if (!message) {
            net::ClientLog::CurrentWarning("malformed message", "connection ", number_, ": a malformed ",
                                           Service::kName, " message was dropped: ", net::LogText(error));
            return true;
        }
        if (!link_) link_ = core_.Open([this](const Outgoing& m) { Deliver(m); });
        core_.Receive(*link_, *message);
        return true;
    }
    // The connection went: the core forgets its session.
    void Close() {
        if (link_) core_.Close(*std::exchange(link_, std::nullopt));
    }

private:
    void Deliver(const Outgoing& message) {
        // The core runs on its own thread; the channel is written on the channel's.
        boost::asio::dispatch(channel_->Executor(), [channel = channel_, text = message.Text()] { channel->Send(text); });
        if (std::holds_alternative<typename Service::Ended>(message.Message())) {
            link_.reset();  // the core has forgotten the session; the client closes the link
            ended_ = true;
        }
    }

    int number_;
    Core& core_;
    std::shared_ptr<net::WebSocketChannel> channel_;
    std::optional<net::ConnectionId> link_;
    bool ended_ = false;
};

}  // namespace server
