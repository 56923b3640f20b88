#pragma once
// A message from the chat or the voice core on its way to one or more links. Every receiver is handed the same
// object: a link that carries text takes Text(), encoded once however many receivers it has; one that carries
// values takes Message(). Used on the core's thread only.
#include <memory>
#include <string>

namespace net {

template <class ServerMessage, std::string (*Encode)(const ServerMessage&)>
class OutgoingMessage {
public:
    explicit OutgoingMessage(ServerMessage message) : message_(std::move(message)) {}

    const ServerMessage& Message() const { return message_; }
    // The encoded message, made at the first call.
    const std::shared_ptr<const std::string>& Text() const {
        if (!text_) text_ = std::make_shared<const std::string>(Encode(message_));
        return text_;
    }

private:
    ServerMessage message_;
    mutable std::shared_ptr<const std::string> text_;
};

}  // namespace net
