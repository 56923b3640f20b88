/*
 * Holds a message as values, as text or as both, making the absent form when it is first asked for
 * and keeping it.
 */
#include "platform/net/room/OutgoingRoomMessage.h"

#include "platform/engine/Log.h"
#include "platform/net/room/RoomMessageCodec.h"

namespace net {

OutgoingRoomMessage OutgoingRoomMessage::FromText(std::string text) {
    OutgoingRoomMessage outgoing;
    outgoing.text_ = std::make_shared<const std::string>(std::move(text));
    return outgoing;
}

const msg::ServerMessage* OutgoingRoomMessage::Message() const {
    if (!message_ && !undecodable_) {
        std::string error;
        message_ = DecodeServerMessage(*text_, error, text_->size());
        // The failure is remembered, so the decode is tried and logged once however many receivers
        // ask.
        undecodable_ = !message_;
        if (undecodable_) engine::Log::Error("Room service: an outgoing message does not decode: ", error);
    }
    return Values();
}

const std::shared_ptr<const std::string>& OutgoingRoomMessage::Text() const {
    // message_ is set whenever text_ is not, since each way of making the object fills one of
    // them.
    if (!text_) text_ = std::make_shared<const std::string>(EncodeRoomMessage(*message_));
    return text_;
}

}  // namespace net
