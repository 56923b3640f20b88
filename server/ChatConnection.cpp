/*
 * Carries one client's chat between its WebSocket channel and the chat core. The first well-formed
 * message opens a link to the core, later ones reuse it, and the core's answers come back through
 * Deliver. Once the core reports a disconnect the chat is over for good, and later chat texts are
 * dropped.
 */
#include "server/ChatConnection.h"

#include <boost/asio/dispatch.hpp>

#include "platform/engine/Log.h"
#include "platform/net/ChatMessageCodec.h"

namespace server {

ChatConnection::ChatConnection(int number, net::ChatCore& core, std::shared_ptr<net::WebSocketChannel> channel)
    : number_(number), core_(core), channel_(std::move(channel)) {}

// True means the text was a chat text, even when it was malformed or late and got dropped, so a
// caller must not try it as another kind.
bool ChatConnection::Claims(std::string_view text) {
    if (!net::IsChatText(text)) return false;
    if (ended_) {
        engine::Log::Warning("connection ", number_, ": a chat message after the chat ended was dropped");
        return true;
    }
    std::string error;
    const auto message = net::DecodeChatClientMessage(text, error, channel_->Settings().maxMessageBytes);
    if (!message) {
        engine::Log::Warning("connection ", number_, ": a malformed chat message was dropped: ", error);
        return true;
    }
    if (!link_) link_ = core_.Open([this](const net::OutgoingChatMessage& m) { Deliver(m); });
    core_.Receive(*link_, *message);
    return true;
}

void ChatConnection::Close() {
    // The link is emptied before the core is called, so a second Close finds nothing to do.
    if (link_) core_.Close(*std::exchange(link_, std::nullopt));
}

void ChatConnection::Deliver(const net::OutgoingChatMessage& message) {
    // The core runs on its own thread; the channel is written on the channel's.
    boost::asio::dispatch(channel_->Executor(), [channel = channel_, text = message.Text()] { channel->Send(text); });
    if (std::holds_alternative<net::msg::ChatDisconnected>(message.Message())) {
        link_.reset();  // the core has forgotten the session; the client closes the link
        ended_ = true;
    }
}

}  // namespace server
