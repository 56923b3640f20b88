/*
 * Drives a chat connection as a state machine that advances when Service() is called. Connect
 * requests a token and waits; AwaitToken then opens the link and sends the stored connect message,
 * and only the service's ChatConnected makes CanChat true. Every failure goes through Lost, which
 * closes the link and sets raiseDisconnected_, so that OnDisconnected comes at the end of a
 * Service() call. State changes are reported at once, also from within Connect and Disconnect.
 */
#include "platform/net/chat/ChatClient.h"

#include <optional>
#include <type_traits>

#include "platform/engine/Log.h"
#include "platform/net/room/RoomClient.h"

namespace net {

ChatClient::ChatClient(ChatClientListener& listener, RoomClient& room)
    : listener_(listener), room_(room), link_(room.NewChatLink()) {}

ChatClient::~ChatClient() { link_->Close(); }

bool ChatClient::Connect(const std::string& appId, const std::string& appVersion, const std::string& userId) {
    if (state_ == ChatState::ConnectingToFrontEnd || state_ == ChatState::ConnectedToFrontEnd) return false;
    connect_ = msg::ChatConnect{appId, appVersion, userId, {}};
    raiseDisconnected_ = false;
    SetState(ChatState::ConnectingToFrontEnd);
    // The count is read before the request goes out, so the wait starts from what was there before
    // the new token.
    tokenWait_.Start(room_.ChatTokensReceived());
    // Connect still returns true here: the failure shows as the Disconnected state now and as
    // OnDisconnected in the next Service().
    if (!room_.RequestChatToken()) Lost("the room service is not connected");
    return true;
}

void ChatClient::Service() {
    if (tokenWait_.IsWaiting()) AwaitToken();
    std::vector<msg::ChatServerMessage> arrived = link_->Poll();
    // Consecutive messages of one channel make one batch.
    std::optional<msg::ChatMessages> batch;
    for (msg::ChatServerMessage& message : arrived) {
        if (auto* messages = std::get_if<msg::ChatMessages>(&message)) {
            // Arrivals on channels A, A, B, A make three batches, AA, B and A, so the order across
            // channels is kept.
            if (batch && batch->channel != messages->channel) Deliver(*std::exchange(batch, std::nullopt));
            if (!batch) batch = msg::ChatMessages{messages->channel, {}, {}};
            batch->senders.insert(batch->senders.end(), messages->senders.begin(), messages->senders.end());
            batch->messages.insert(batch->messages.end(), messages->messages.begin(), messages->messages.end());
            continue;
        }
        // Delivered ahead of any other kind of message, so the listener hears things in the order
        // they arrived.
        if (batch) Deliver(*std::exchange(batch, std::nullopt));
        Handle(message);
        // What arrived after the end is dropped.
        if (state_ == ChatState::Disconnected) break;
    }
    if (batch) Deliver(*batch);
    // Last, as the listener may replace this client when it hears of it.
    if (std::exchange(raiseDisconnected_, false)) listener_.OnDisconnected();
}

bool ChatClient::Subscribe(const std::vector<std::string>& channels) {
    return Send(msg::ChatSubscribe{channels}, "subscribing");
}

bool ChatClient::Unsubscribe(const std::vector<std::string>& channels) {
    return Send(msg::ChatUnsubscribe{channels}, "unsubscribing");
}

bool ChatClient::PublishMessage(const std::string& channel, const std::string& message) {
    return Send(msg::ChatPublish{channel, message}, "publishing");
}

bool ChatClient::SetOnlineStatus(int status, const std::string& message) {
    return Send(msg::ChatSetStatus{status, message}, "setting the status");
}

void ChatClient::Disconnect() {
    // Without a connection made or under way there is nothing to end, and no second OnDisconnected
    // is raised.
    if (state_ != ChatState::ConnectingToFrontEnd && state_ != ChatState::ConnectedToFrontEnd) return;
    tokenWait_.Stop();
    link_->Close();
    SetState(ChatState::Disconnecting);
    SetState(ChatState::Disconnected);
    raiseDisconnected_ = true;
}

void ChatClient::SetState(ChatState state) {
    state_ = state;
    listener_.OnChatStateChange(state);
}

void ChatClient::AwaitToken() {
    switch (tokenWait_.Check(room_.ChatTokensReceived(), room_.IsConnected())) {
        case RoomTokenWait::Outcome::Waiting: return;
        case RoomTokenWait::Outcome::RoomLost: return Lost("the room service is not connected");
        case RoomTokenWait::Outcome::TimedOut: return Lost("no chat token came");
        case RoomTokenWait::Outcome::Arrived: break;
    }
    // The token completes the message that Connect prepared; the state stays ConnectingToFrontEnd
    // until the service answers.
    connect_.token = room_.ChatToken();
    link_->Open();
    link_->Transmit(connect_);
}

void ChatClient::Handle(const msg::ChatServerMessage& message) {
    std::visit(
        [this]<class M>(const M& m) {
            if constexpr (std::is_same_v<M, msg::ChatConnected>) {
                SetState(ChatState::ConnectedToFrontEnd);
                listener_.OnConnected();
            } else if constexpr (std::is_same_v<M, msg::ChatUserSubscribed>) {
                listener_.OnUserSubscribed(m.channel, m.user);
            } else if constexpr (std::is_same_v<M, msg::ChatStatusUpdate>) {
                listener_.OnStatusUpdate(m.user, m.status, m.gotMessage, m.message);
            } else if constexpr (std::is_same_v<M, msg::ChatRefused>) {
                engine::Log::Warning("Chat client: ", m.request, " refused: ", m.reason);
            } else if constexpr (std::is_same_v<M, msg::ChatDisconnected>) {
                Lost(m.reason);
            }
        },
        message);
}

void ChatClient::Deliver(const msg::ChatMessages& batch) {
    // The listener may have disconnected in an earlier callback of the same Service() call; its
    // remaining batches are then discarded.
    if (CanChat()) listener_.OnGetMessages(batch.channel, batch.senders, batch.messages);
}

void ChatClient::Lost(const std::string& reason) {
    // Only the first loss is logged and reported, whichever of Connect, AwaitToken or Handle
    // noticed it.
    if (state_ == ChatState::Disconnected) return;
    engine::Log::Info("Chat client: disconnected (", reason, ")");
    tokenWait_.Stop();
    link_->Close();
    SetState(ChatState::Disconnected);
    raiseDisconnected_ = true;
}

// True means the message was handed to the link, not that the service accepted it: a refusal comes
// later as ChatRefused and is only logged. Nothing is queued while not connected.
bool ChatClient::Send(const msg::ChatClientMessage& message, const char* operation) {
    if (!CanChat()) {
        engine::Log::Warning("Chat client: ", operation, " while not connected ignored");
        return false;
    }
    link_->Transmit(message);
    return true;
}

}  // namespace net
