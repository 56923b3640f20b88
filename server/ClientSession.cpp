/*
 * Carries one client's traffic between its WebSocket channel and the room, chat and voice cores.
 * Incoming text is sorted and decoded on the channel's thread, then handed to the core's thread,
 * where connection_ decides whether it still counts; outgoing messages hop the other way as
 * finished text. Start comes first, OnOpened then registers with the core, and finished_ reports
 * the end, after which the owner may destroy the session. Timeout, channel end and destruction can
 * all reach LeaveCore, which closes the room connection just once.
 */
#include "server/ClientSession.h"

#include "platform/engine/Log.h"
#include "platform/net/chat/ChatMessageCodec.h"
#include "platform/net/room/RoomMessageCodec.h"
#include "platform/net/voice/VoiceMessageCodec.h"

namespace server {
namespace websocket = boost::beast::websocket;

ClientSession::ClientSession(int number, std::string peer, std::shared_ptr<net::WebSocketChannel> channel,
                             net::RoomCore& core, boost::asio::io_context& coreLoop, std::function<void()> finished)
    : number_(number),
      peer_(std::move(peer)),
      channel_(std::move(channel)),
      core_(core),
      coreLoop_(coreLoop),
      finished_(std::move(finished)),
      backlog_(std::make_shared<CoreBacklog>(channel_->Settings().maxMessageBytes)),
      clientLog_("connection " + std::to_string(number)),
      log_(number, clientLog_),
      chat_(number, core.Chat(), channel_),
      voice_(number, core.Voice(), channel_) {}

ClientSession::~ClientSession() {
    // The lambda holds the channel, not this session: on another thread it may run after the
    // session is gone.
    OnChannelLoop([channel = channel_] { channel->Detach(); });
    LeaveCore();
}

void ClientSession::Start() {
    OnChannelLoop([this] {
        // Callbacks are set before Accept so that no event finds them missing. Only message stays
        // on the channel's thread; the others touch session state and so move to the core's
        // thread.
        channel_->SetCallbacks({
            .message = [this](std::string_view text) { OnMessage(text); },
            .silent = [this] { OnCoreLoop([this] { OnSilent(); }); },
            .ended = [this](const net::WebSocketEnd& end) { OnCoreLoop([this, end] { OnEnded(end); }); },
        });
        channel_->Accept([this](const std::string& failure) { OnCoreLoop([this, failure] { OnOpened(failure); }); });
    });
}

void ClientSession::Abort() {
    OnChannelLoop([channel = channel_] { channel->Abort(); });
}

void ClientSession::SayGoodbye() {
    Goodbye(net::DisconnectCause::ClosedByServer, {websocket::close_code::going_away, "server stopping"});
}

void ClientSession::OnOpened(const std::string& failure) {
    if (!failure.empty()) {
        engine::Log::Info("connection ", number_, " from ", peer_, " closed: ", failure);
        finished_();  // the last use of this session
        return;
    }
    connection_ = core_.Open([this](const net::OutgoingRoomMessage& message) { Deliver(message); });
    engine::Log::Info("connection ", number_, " from ", peer_, " opened");
}

void ClientSession::OnMessage(std::string_view text) {
    // The chat core lives with the rooms, on the core's thread: a chat text is handed over whole.
    if (net::IsChatText(text))
        return HandToCore(text.size(), [this, text = std::string(text)] {
            // Checked here, not in OnMessage, because connection_ belongs to the core's thread and
            // may have been cleared while the text waited.
            if (connection_) chat_.Claims(text);
        });
    if (net::IsVoiceText(text))
        return HandToCore(text.size(), [this, text = std::string(text)] {
            if (connection_) voice_.Claims(text);
        });
    const size_t limit = channel_->Settings().maxMessageBytes;
    // Remote calls, nearly all of the traffic, take the short way: their arguments are relayed as they came.
    if (std::optional<net::CallToRelay> call = net::DecodeCallToRelay(text, limit))
        return HandToCore(text.size(), [this, call = std::move(*call)] { Receive(call); });
    std::string error;
    if (std::optional<net::msg::ClientMessage> message = net::DecodeClientMessage(text, error, limit))
        HandToCore(text.size(), [this, message = std::move(*message)] { Receive(message); });
    else
        clientLog_.Warning("malformed message", "connection ", number_, ": a malformed message was dropped: ",
                           net::LogText(error));
}

void ClientSession::OnSilent() {
    engine::Log::Info("connection ", number_, ": timed out, nothing heard from the client");
    // The goodbye has to precede LeaveCore: once connection_ is cleared, Goodbye no longer sends
    // the Disconnected message.
    Goodbye(net::DisconnectCause::ServerTimeout, {websocket::close_code::policy_error, "server timeout"});
    LeaveCore();
}

void ClientSession::OnEnded(const net::WebSocketEnd& end) {
    engine::Log::Info("connection ", number_, " closed: ", end.reason);
    // After a timeout this is the second call and finds connection_ already empty.
    LeaveCore();
    finished_();  // the last use of this session
}

void ClientSession::Deliver(const net::OutgoingRoomMessage& message) {
    if (leaving_) return;
    // Relayed calls are held as text and concern no log line.
    if (const net::msg::ServerMessage* values = message.Values()) log_.Delivered(*values);
    OnChannelLoop([channel = channel_, text = message.Text()] { channel->Send(text); });
}

void ClientSession::Goodbye(net::DisconnectCause cause, websocket::close_reason reason) {
    // Delivered before leaving_ is set, since Deliver drops everything afterwards; a second
    // goodbye therefore only asks the channel to close again.
    if (connection_ && !leaving_) Deliver(net::OutgoingRoomMessage(net::msg::Disconnected{cause}));
    leaving_ = true;
    OnChannelLoop([channel = channel_, reason] { channel->Close(reason); });
}

void ClientSession::LeaveCore() {
    chat_.Close();
    voice_.Close();
    if (!connection_) return;
    log_.Dropped();
    leaving_ = true;
    // connection_ is emptied before the core is called, and leaving_ is already set, so anything
    // the core sends this client while closing is dropped.
    core_.Close(*std::exchange(connection_, std::nullopt));
}

}  // namespace server
