/*
 * Carries chat messages over a WebSocket channel whose handlers run only when this object polls
 * its io_context. Open starts the connection, and the channel's callbacks turn arriving text,
 * silence or an end into inbox entries. Poll hands those entries over in order of arrival. A
 * failure to open is reported the same way, as a ChatDisconnected entry, so the caller learns of
 * it from Poll and not from Open.
 */
#include "platform/net/NetworkChatLink.h"

#include "platform/engine/Log.h"
#include "platform/net/ChatMessageCodec.h"
#include "platform/net/NetworkAddress.h"
#include "platform/net/WebSocketChannel.h"

namespace net {

NetworkChatLink::NetworkChatLink(Settings settings)
    : settings_(std::move(settings)), io_(std::make_unique<boost::asio::io_context>()) {}

NetworkChatLink::~NetworkChatLink() {
    Close();
    io_->restart();
    io_->poll();  // the close frame goes out before the socket does
}

void NetworkChatLink::Open() {
    // Empties the inbox and lets an earlier channel go, so messages of the old link cannot be
    // mistaken for those of the new one.
    Close();
    const std::optional<NetworkAddress> address = NetworkAddress::Parse(settings_.server);
    if (!address) return Lost("the chat server '" + settings_.server + "' is not HOST:PORT");
    const WebSocketSettings limits{.maxMessageBytes = settings_.maxMessageBytes, .silenceLimit = settings_.timeout};
    channel_ = std::make_shared<WebSocketChannel>(*io_, limits);
    channel_->SetCallbacks({
        .message = [this](std::string_view text) { Received(text); },
        .silent = [this] { Lost("nothing heard from the server"); },
        .ended = [this](const WebSocketEnd& end) { Lost(end.reason); },
    });
    channel_->Connect(*address, [this](const std::string& failure) {
        if (!failure.empty()) Lost("cannot reach " + settings_.server + ": " + failure);
    });
}

void NetworkChatLink::Transmit(const msg::ChatClientMessage& message) {
    if (channel_) channel_->Send(EncodeChatMessage(message));
}

void NetworkChatLink::Close() {
    inbox_.clear();
    if (!channel_) return;
    // The callbacks hold a bare `this` and the channel is shared, so it is detached before this
    // object lets go of it.
    channel_->Detach();
    channel_->Close({boost::beast::websocket::close_code::normal});
    channel_.reset();
}

std::vector<msg::ChatServerMessage> NetworkChatLink::Poll() {
    // An io_context that has run out of work counts as stopped, and poll would then do nothing
    // until restart is called.
    io_->restart();
    io_->poll();
    return std::exchange(inbox_, {});
}

void NetworkChatLink::Received(std::string_view text) {
    std::string error;
    // The one room message a chat link gets: the server's goodbye when it stops. The client then closes the link
    // as it does after the chat service's own goodbye, answering the server's close.
    if (!IsChatText(text)) {
        // A room message other than the goodbye falls through to the chat decoder below, which
        // sets the error that gets logged.
        const std::optional<msg::ServerMessage> room = DecodeServerMessage(text, error, settings_.maxMessageBytes);
        if (const auto* goodbye = room ? std::get_if<msg::Disconnected>(&*room) : nullptr) {
            const std::string cause(ToString(goodbye->cause));
            inbox_.push_back(msg::ChatDisconnected{"the server said goodbye: " + cause});
            return;
        }
    }
    if (std::optional<msg::ChatServerMessage> message = DecodeChatServerMessage(text, error, settings_.maxMessageBytes))
        inbox_.push_back(std::move(*message));
    else
        engine::Log::Warning("Chat client: a malformed message from the server was dropped: ", error);
}

void NetworkChatLink::Lost(const std::string& reason) {
    engine::Log::Warning("Chat client: link to ", settings_.server, " lost: ", reason);
    // There is no channel when Open refused the address; the disconnect entry is still queued.
    if (channel_) {
        channel_->Detach();
        channel_->Abort();
    }
    inbox_.push_back(msg::ChatDisconnected{reason});
}

}  // namespace net
