#pragma once
// Room messages as JSON text, one message per WebSocket frame. A message is an object whose "type" names it
// ("hello", "joinRoom", "rpcRelayed", ...) and whose other keys are exactly its fields, in declaration order:
//   {"type":"sendRpc","viewId":7,"method":"GameOver","args":["Ann"],"target":"others"}
// Remote-call arguments are an array of integers or of texts; the empty array stands for no arguments. Codes are
// camel-case words ("notFound", "serverTimeout", "masterClient").
// Decoding is strict: a text over the size limit, malformed JSON, an unknown type, a missing, unknown or
// wrong-typed field, or an integer out of range is rejected with the reason; nothing throws. Only an optional
// field (Hello's deviceKey) may be missing: it reads as no value and is left out when it holds none.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/room/RoomMessages.h"

namespace net {

inline constexpr size_t kMaxRoomMessageBytes = 64 * 1024;

std::string EncodeRoomMessage(const msg::ClientMessage& message);
std::string EncodeRoomMessage(const msg::ServerMessage& message);
// One entry of a room list as it is written inside a list message.
std::string EncodeRoomListing(const RoomListing& listing);

// Nothing, and the reason in `error`, when the text is not a valid message of its direction.
std::optional<msg::ClientMessage> DecodeClientMessage(std::string_view text, std::string& error,
                                                      size_t maxBytes = kMaxRoomMessageBytes);
std::optional<msg::ServerMessage> DecodeServerMessage(std::string_view text, std::string& error,
                                                      size_t maxBytes = kMaxRoomMessageBytes);

}  // namespace net
