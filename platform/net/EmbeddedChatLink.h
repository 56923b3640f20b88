#pragma once
// A chat link in process to a ChatCore.
#include "platform/net/ChatCore.h"
#include "platform/net/ChatLink.h"
#include "platform/net/EmbeddedServiceLink.h"

namespace net {

using EmbeddedChatLink = EmbeddedServiceLink<ChatLink, ChatCore, msg::ChatDisconnected>;

}  // namespace net
