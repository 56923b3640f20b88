#pragma once
// A voice link to quiz-server: its own WebSocket to the room server's address. The server's goodbye, and a link
// that cannot be made, is lost, or goes silent for the timeout, come as VoiceLoggedOut with the reason.
#include "platform/net/NetworkServiceLink.h"
#include "platform/net/voice/VoiceLink.h"
#include "platform/net/voice/VoiceMessageCodec.h"

namespace net {

struct VoiceLinkTraits {
    using Link = VoiceLink;
    static constexpr const char* kService = "Voice client";
    static bool IsServiceText(std::string_view text) { return IsVoiceText(text); }
    static std::string Encode(const msg::VoiceClientMessage& message) { return EncodeVoiceMessage(message); }
    static std::optional<msg::VoiceServerMessage> Decode(std::string_view text, std::string& error, size_t maxBytes) {
        return DecodeVoiceServerMessage(text, error, maxBytes);
    }
    static msg::VoiceServerMessage Goodbye(const std::string& reason) { return msg::VoiceLoggedOut{reason}; }
};

using NetworkVoiceLink = NetworkServiceLink<VoiceLinkTraits>;

}  // namespace net
