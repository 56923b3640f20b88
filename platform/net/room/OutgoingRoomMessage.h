#pragma once
// A message from the room core on its way to one or more clients. Every receiver is handed the same object: a
// transport that carries text takes Text(), encoded once however many receivers there are and shared by their
// write queues; one that carries values takes Message(). A relayed call is held as the text the relay wrote
// around its arguments, and decoded only for a receiver that wants values.
#include <memory>
#include <optional>
#include <string>

#include "platform/net/room/RoomMessages.h"

namespace net {

class OutgoingRoomMessage {
public:
    explicit OutgoingRoomMessage(msg::ServerMessage message) : message_(std::move(message)) {}
    // A message already encoded; it must be a valid server message.
    static OutgoingRoomMessage FromText(std::string text);

    // The message as values; null (and logged) if the text it was made from does not decode.
    const msg::ServerMessage* Message() const;
    // The message as values when it was made from values, else null; never decodes.
    const msg::ServerMessage* Values() const { return message_ ? &*message_ : nullptr; }
    const std::shared_ptr<const std::string>& Text() const;

private:
    OutgoingRoomMessage() = default;

    mutable std::optional<msg::ServerMessage> message_;
    mutable std::shared_ptr<const std::string> text_;
    mutable bool undecodable_ = false;
};

}  // namespace net
