#pragma once
// Chat messages as JSON text, one per WebSocket frame, in the room-message codec's form (RoomMessageCodec.h):
//   {"type":"chatPublish","channel":"Quillora_Spring_3","message":"hi"}
// The "type" key comes first and every chat type starts with "chat", so a server reading a connection can tell a
// chat text from a room text by its start (IsChatText) without parsing it twice.
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/chat/ChatMessages.h"
#include "platform/net/room/RoomMessageCodec.h"

namespace net {

std::string EncodeChatMessage(const msg::ChatClientMessage& message);
std::string EncodeChatMessage(const msg::ChatServerMessage& message);

std::optional<msg::ChatClientMessage> DecodeChatClientMessage(std::string_view text, std::string& error,
                                                              size_t maxBytes = kMaxRoomMessageBytes);
std::optional<msg::ChatServerMessage> DecodeChatServerMessage(std::string_view text, std::string& error,
                                                              size_t maxBytes = kMaxRoomMessageBytes);

inline bool IsChatText(std::string_view text) { return text.starts_with(R"({"type":"chat)"); }

}  // namespace net
