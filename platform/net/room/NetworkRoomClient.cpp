/*
 * Turns socket events into queued room messages: the channel's callbacks run only while io_ is
 * polled, and they add to inbox_ instead of calling Handle. PollLink first runs those callbacks,
 * then handles what has gathered. Link failures take the same path as a Disconnected message, so
 * they reach the base class in order with the messages received before them.
 */
#include "platform/net/room/NetworkRoomClient.h"

#include "platform/engine/Log.h"
#include "platform/net/NetworkAddress.h"
#include "platform/net/chat/NetworkChatLink.h"
#include "platform/net/voice/NetworkVoiceLink.h"
#include "platform/net/websocket/WebSocketChannel.h"

namespace net {

NetworkRoomClient::NetworkRoomClient(Settings settings)
    : settings_(std::move(settings)), io_(std::make_unique<boost::asio::io_context>()) {}

NetworkRoomClient::~NetworkRoomClient() {
    CloseLink();
    RunReadyHandlers();  // the close frame goes out before the socket does
}

void NetworkRoomClient::Flush() {
    // Each round runs the handlers that are ready. A round that ran none ends the loop, so this
    // never waits for the network and may return with data unsent.
    while (channel_ && !channel_->Flushed()) {
        io_->restart();
        if (io_->poll() == 0) return;  // the socket takes no more for now, or the link is not open yet
    }
}

std::string NetworkRoomClient::LocalAddress() const { return channel_ ? channel_->LocalAddress() : std::string(); }

std::unique_ptr<ChatLink> NetworkRoomClient::NewChatLink() {
    return std::make_unique<NetworkChatLink>(settings_);
}

std::unique_ptr<VoiceLink> NetworkRoomClient::NewVoiceLink() {
    return std::make_unique<NetworkVoiceLink>(settings_);
}

void NetworkRoomClient::DropLink() {
    if (channel_) channel_->Abort();
}

void NetworkRoomClient::OpenLink() {
    ++linkGeneration_;
    const std::optional<NetworkAddress> address = NetworkAddress::Parse(settings_.server);
    if (!address) {
        engine::Log::Error("Room client: the room server '", settings_.server, "' is not HOST:PORT");
        // Queued, not raised, because Connect is still running. With no channel its Hello goes
        // nowhere, and the next poll reports the failure.
        inbox_.push_back(msg::Disconnected{DisconnectCause::FailedToConnect});
        return;
    }
    WebSocketSettings limits;
    limits.maxMessageBytes = settings_.maxMessageBytes;
    limits.silenceLimit = settings_.timeout;
    channel_ = std::make_shared<WebSocketChannel>(*io_, limits);
    channel_->SetCallbacks({
        .message = [this](std::string_view text) { Received(text); },
        .silent = [this] { Lost(DisconnectCause::ClientTimeout, "nothing heard from the server"); },
        .ended =
            [this](const WebSocketEnd& end) {
                // A close by the peer and a broken connection both end here; only the first counts
                // as closed by the server.
                Lost(end.closedByPeer ? DisconnectCause::ClosedByServer : DisconnectCause::ClientTimeout, end.reason);
            },
    });
    channel_->Connect(*address, [this, server = address->ToString()](const std::string& failure) {
        if (failure.empty()) {
            engine::Log::Info("Room client: linked to ", server);
            return;
        }
        engine::Log::Warning("Room client: cannot reach ", server, ": ", failure);
        inbox_.push_back(msg::Disconnected{DisconnectCause::FailedToConnect});
    });
}

void NetworkRoomClient::Transmit(const msg::ClientMessage& message) {
    if (channel_) channel_->Send(EncodeRoomMessage(message));
}

void NetworkRoomClient::CloseLink() {
    ++linkGeneration_;
    // Messages still waiting came over the old link and must not be handled after the next
    // OpenLink.
    inbox_.clear();
    if (!channel_) return;
    channel_->Detach();
    channel_->Close({boost::beast::websocket::close_code::normal});
    channel_.reset();
}

void NetworkRoomClient::PollLink() {
    RunReadyHandlers();
    // Taking the whole queue leaves inbox_ free to change while messages are handled; whatever is
    // added meanwhile waits for the next poll.
    auto arrived = std::exchange(inbox_, {});
    const uint64_t generation = linkGeneration_;
    for (const msg::ServerMessage& message : arrived) {
        if (linkGeneration_ != generation) return;
        Handle(message);
    }
}

void NetworkRoomClient::Received(std::string_view text) {
    std::string error;
    // A message that does not decode is logged and skipped; the link stays up.
    if (std::optional<msg::ServerMessage> message = DecodeServerMessage(text, error, settings_.maxMessageBytes))
        inbox_.push_back(std::move(*message));
    else
        engine::Log::Warning("Room client: a malformed message from the server was dropped: ", error);
}

void NetworkRoomClient::Lost(DisconnectCause cause, const std::string& reason) {
    engine::Log::Warning("Room client: link to ", settings_.server, " lost (", ToString(cause), "): ", reason);
    channel_->Detach();
    channel_->Abort();
    // channel_ stays set until this message is handled, when the base class calls CloseLink.
    // Messages queued earlier are still handled first.
    inbox_.push_back(msg::Disconnected{cause});
}

void NetworkRoomClient::RunReadyHandlers() {
    // An io_context that ran out of work stays stopped, and poll would then run nothing until
    // restart is called.
    io_->restart();
    io_->poll();
}

std::unique_ptr<RoomClient> MakeRoomClientFor(const std::string& serverSetting) {
    if (serverSetting.empty()) return nullptr;
    return std::make_unique<NetworkRoomClient>(NetworkRoomClient::Settings{serverSetting});
}

}  // namespace net
