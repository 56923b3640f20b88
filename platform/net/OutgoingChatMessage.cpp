/*
 * Encodes the chat message at the first request and returns the same shared text afterwards.
 */
#include "platform/net/OutgoingChatMessage.h"

#include "platform/net/ChatMessageCodec.h"

namespace net {

const std::shared_ptr<const std::string>& OutgoingChatMessage::Text() const {
    if (!text_) text_ = std::make_shared<const std::string>(EncodeChatMessage(message_));
    return text_;
}

}  // namespace net
