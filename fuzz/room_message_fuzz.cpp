// The room messages quiz-server and its clients read from the network. Nothing may crash, and the two decoders
// must agree: a call the relay takes reaches the receivers as the full decoder reads it, and every message the
// full decoder takes encodes to a text it reads back the same.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/net/room/RelayedCallCodec.h"
#include "platform/net/room/RoomMessageCodec.h"

namespace {

// A message read is written to a text that reads back as the same message.
template <class Message>
void ExpectRoundTrip(const std::optional<Message>& message,
                     std::optional<Message> (*decode)(std::string_view, std::string&, size_t)) {
    if (!message) return;
    std::string error;
    const std::string text = net::EncodeRoomMessage(*message);
    const auto again = decode(text, error, text.size());
    if (!again || net::EncodeRoomMessage(*again) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto client = net::DecodeClientMessage(text, error);
    ExpectRoundTrip(client, &net::DecodeClientMessage);
    ExpectRoundTrip(net::DecodeServerMessage(text, error), &net::DecodeServerMessage);

    const auto call = net::DecodeCallToRelay(text);
    if (!call) return 0;
    const auto* sent = client ? std::get_if<net::msg::SendRpc>(&*client) : nullptr;
    const auto relayed = net::DecodeServerMessage(net::EncodeRelayedCall(*call, 3), error);
    const auto* received = relayed ? std::get_if<net::msg::RpcRelayed>(&*relayed) : nullptr;
    if (!sent || !received || received->call.viewId != sent->viewId || received->call.method != sent->method ||
        received->call.args != sent->args || received->call.senderJoinNumber != 3 || call->target != sent->target)
        std::abort();
    return 0;
}
