#pragma once
// A message from the chat core on its way to one or more chat links. Every receiver is handed the same
// object: a link that carries text takes Text(), encoded once however many subscribers a line has; one that
// carries values takes Message(). Used on the chat core's thread only.
#include <memory>
#include <string>

#include "platform/net/ChatMessages.h"

namespace net {

class OutgoingChatMessage {
public:
    explicit OutgoingChatMessage(msg::ChatServerMessage message) : message_(std::move(message)) {}

    const msg::ChatServerMessage& Message() const { return message_; }
    // The encoded message, made at the first call.
    const std::shared_ptr<const std::string>& Text() const;

private:
    msg::ChatServerMessage message_;
    mutable std::shared_ptr<const std::string> text_;
};

}  // namespace net
