#pragma once
// A message from the chat core on its way to one or more chat links, encoded once (OutgoingMessage.h).
#include "platform/net/chat/ChatMessageCodec.h"
#include "platform/net/OutgoingMessage.h"

namespace net {

using OutgoingChatMessage = OutgoingMessage<msg::ChatServerMessage, EncodeChatMessage>;

}  // namespace net
