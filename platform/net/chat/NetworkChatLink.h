#pragma once
// A chat link to quiz-server: its own WebSocket to the room server's address. The server's goodbye comes as
// ChatDisconnected; a link that cannot be made, is lost, or goes silent for the timeout adds one with the reason.
#include "platform/net/chat/ChatLink.h"
#include "platform/net/chat/ChatMessageCodec.h"
#include "platform/net/NetworkServiceLink.h"

namespace net {

struct ChatLinkTraits {
    using Link = ChatLink;
    static constexpr const char* kService = "Chat client";
    static bool IsServiceText(std::string_view text) { return IsChatText(text); }
    static std::string Encode(const msg::ChatClientMessage& message) { return EncodeChatMessage(message); }
    static std::optional<msg::ChatServerMessage> Decode(std::string_view text, std::string& error, size_t maxBytes) {
        return DecodeChatServerMessage(text, error, maxBytes);
    }
    static msg::ChatServerMessage Goodbye(const std::string& reason) { return msg::ChatDisconnected{reason}; }
};

using NetworkChatLink = NetworkServiceLink<ChatLinkTraits>;

}  // namespace net
