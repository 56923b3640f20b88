#pragma once
// The relay's short way through a remote call: a "sendRpc" text is read without building its arguments (they stay
// the JSON text they came as, once checked to be an array of integers or of texts), and the "rpcRelayed" text for
// the receivers is written around that same argument text. Decoding either text with the full codec gives what
// decoding the call field by field would give.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/room/RoomMessageCodec.h"
#include "platform/net/room/RoomTypes.h"

namespace net {

struct CallToRelay {
    int viewId = 0;
    std::string method;
    std::string argsJson;  // a JSON array of integers (each an int) or of texts; "[]" for none
    RpcTarget target = RpcTarget::All;
};

// The call, when `text` is a well-formed "sendRpc" message within `maxBytes`; nothing for any other text (another
// type, or anything the full decoder should judge and explain).
std::optional<CallToRelay> DecodeCallToRelay(std::string_view text, size_t maxBytes = kMaxRoomMessageBytes);

// The "rpcRelayed" message of the call, stamped with the sender's join number.
std::string EncodeRelayedCall(const CallToRelay& call, int senderJoinNumber);

}  // namespace net
