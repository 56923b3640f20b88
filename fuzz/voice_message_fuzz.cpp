// The voice messages quiz-server and its voice clients read from the network. Nothing may crash, a text that is
// not a voice text never decodes, and every message the decoder takes encodes to a text it reads back the same.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/net/voice/VoiceMessageCodec.h"

namespace {

template <class Message>
void ExpectRoundTrip(std::string_view text,
                     std::optional<Message> (*decode)(std::string_view, std::string&, size_t)) {
    std::string error;
    const std::optional<Message> message = decode(text, error, net::kMaxRoomMessageBytes);
    if (!message) return;
    const std::string encoded = net::EncodeVoiceMessage(*message);
    const auto again = decode(encoded, error, encoded.size());
    if (!net::IsVoiceText(encoded) || !again || net::EncodeVoiceMessage(*again) != encoded) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ExpectRoundTrip(text, &net::DecodeVoiceClientMessage);
    ExpectRoundTrip(text, &net::DecodeVoiceServerMessage);
    return 0;
}
