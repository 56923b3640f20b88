#pragma once
// A chat link in process to a ChatCore.
#include "platform/net/chat/ChatCore.h"
#include "platform/net/chat/ChatLink.h"
#include "platform/net/EmbeddedServiceLink.h"

namespace net {

using EmbeddedChatLink = EmbeddedServiceLink<ChatLink, ChatCore, msg::ChatDisconnected>;

}  // namespace net
