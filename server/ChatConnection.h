#pragma once
// The chat half of one quiz-server connection (ServiceConnection.h): a device's chat client on a link of its own.
#include "platform/net/chat/ChatCore.h"
#include "platform/net/chat/ChatMessageCodec.h"
#include "server/ServiceConnection.h"

namespace server {

struct ChatService {
    using Core = net::ChatCore;
    using Outgoing = net::OutgoingChatMessage;
    using Ended = net::msg::ChatDisconnected;
    static constexpr const char* kName = "chat";
    static bool IsText(std::string_view text) { return net::IsChatText(text); }
    static auto Decode(std::string_view text, std::string& error, size_t maxBytes) {
        return net::DecodeChatClientMessage(text, error, maxBytes);
    }
};

using ChatConnection = ServiceConnection<ChatService>;

}  // namespace server
