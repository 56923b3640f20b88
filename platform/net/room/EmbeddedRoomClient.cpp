/*
 * Passes requests straight to the core and queues its answers: the callback given in OpenLink
 * copies messages into inbox_, and PollLink later hands them to Handle.
 */
#include "platform/net/room/EmbeddedRoomClient.h"

#include "platform/net/chat/EmbeddedChatLink.h"
#include "platform/net/voice/EmbeddedVoiceLink.h"

namespace net {

// Closed here because a base destructor could no longer call this class's CloseLink, and the
// core's callback holds `this`.
EmbeddedRoomClient::~EmbeddedRoomClient() { CloseLink(); }

std::unique_ptr<ChatLink> EmbeddedRoomClient::NewChatLink() { return std::make_unique<EmbeddedChatLink>(core_.Chat()); }

std::unique_ptr<VoiceLink> EmbeddedRoomClient::NewVoiceLink() {
    return std::make_unique<EmbeddedVoiceLink>(core_.Voice());
}

void EmbeddedRoomClient::OpenLink() {
    ++linkGeneration_;
    connection_ = core_.Open([this](const OutgoingRoomMessage& outgoing) {
        if (const msg::ServerMessage* message = outgoing.Message()) inbox_.push_back(*message);
    });
}

void EmbeddedRoomClient::Transmit(const msg::ClientMessage& message) {
    if (connection_) core_.Receive(*connection_, message);
}

void EmbeddedRoomClient::CloseLink() {
    ++linkGeneration_;
    inbox_.clear();
    // connection_ is emptied before Close runs, so a Transmit reached from inside it sends
    // nothing.
    if (connection_) core_.Close(*std::exchange(connection_, std::nullopt));
}

void EmbeddedRoomClient::PollLink() {
    // Only what arrived before this poll: answers to requests made while handling wait for the next frame.
    auto arrived = std::exchange(inbox_, {});
    const uint64_t generation = linkGeneration_;
    for (const msg::ServerMessage& message : arrived) {
        // A handled message may close the link; the rest of the batch belongs to the old one.
        if (linkGeneration_ != generation) return;
        Handle(message);
    }
}

}  // namespace net
