#include "platform/net/EmbeddedChatLink.h"

namespace net {

void EmbeddedChatLink::Open() {
    Close();
    link_ = core_.Open([this](const OutgoingChatMessage& outgoing) {
        const msg::ChatServerMessage& message = outgoing.Message();
        // The core's goodbye ends the link: it has forgotten it already.
        if (std::holds_alternative<msg::ChatDisconnected>(message)) link_.reset();
        inbox_.push_back(message);
    });
}

void EmbeddedChatLink::Transmit(const msg::ChatClientMessage& message) {
    if (link_) core_.Receive(*link_, message);
}

void EmbeddedChatLink::Close() {
    if (link_) core_.Close(*std::exchange(link_, std::nullopt));
    inbox_.clear();
}

}  // namespace net
