#pragma once
// Voice messages as JSON text, one per WebSocket frame, in the room-message codec's form (RoomMessageCodec.h):
//   {"type":"voiceAudioFrame","channel":"Quiz_Spring_3","sequence":17,"data":"T2b..."}
// The "type" key comes first and every voice type starts with "voice", so a server reading a connection can tell
// a voice text from a room or chat text by its start (IsVoiceText) without parsing it twice.
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/room/RoomMessageCodec.h"
#include "platform/net/voice/VoiceMessages.h"

namespace net {

std::string EncodeVoiceMessage(const msg::VoiceClientMessage& message);
std::string EncodeVoiceMessage(const msg::VoiceServerMessage& message);

std::optional<msg::VoiceClientMessage> DecodeVoiceClientMessage(std::string_view text, std::string& error,
                                                                size_t maxBytes = kMaxRoomMessageBytes);
std::optional<msg::VoiceServerMessage> DecodeVoiceServerMessage(std::string_view text, std::string& error,
                                                                size_t maxBytes = kMaxRoomMessageBytes);

inline bool IsVoiceText(std::string_view text) { return text.starts_with(R"({"type":"voice)"); }

}  // namespace net
