// The room core under any sequence of client messages from four connections: one message per line, its first
// byte naming the connection ('0' to '3'), the rest its JSON text. Nothing may crash, no message the core sends
// may be over the message limit (a long room list comes in parts), and no two connections of different devices
// may be in rooms under one nick name.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/net/room/DeviceKey.h"
#include "platform/net/room/RoomCore.h"
#include "platform/net/room/RoomMessageCodec.h"

namespace {

constexpr size_t kConnections = 4;
constexpr size_t kLimit = 2048;  // small, so that a few rooms make a list of several parts

struct Seen {
    std::string deviceKey;  // from its Hello, once welcomed
    std::string nickName;   // while in a room
};

void Check(const Seen (&seen)[kConnections]) {
    for (size_t a = 0; a < kConnections; ++a)
        for (size_t b = a + 1; b < kConnections; ++b)
            if (!seen[a].nickName.empty() && seen[a].nickName == seen[b].nickName &&
                !net::SameDeviceKey(seen[a].deviceKey, seen[b].deviceKey))
                std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    net::RoomCore core;
    core.LimitMessageBytes(kLimit);
    Seen seen[kConnections];
    std::string helloKey[kConnections];
    net::ConnectionId ids[kConnections];
    for (size_t i = 0; i < kConnections; ++i)
        ids[i] = core.Open([&seen, &helloKey, i](const net::OutgoingRoomMessage& outgoing) {
            if (outgoing.Text()->size() > kLimit) std::abort();
            const net::msg::ServerMessage* message = outgoing.Message();
            if (!message) std::abort();  // the core writes only what its clients can read
            if (std::holds_alternative<net::msg::Welcome>(*message)) seen[i].deviceKey = helloKey[i];
            if (const auto* entered = std::get_if<net::msg::RoomEntered>(message))
                for (const net::Player& p : entered->players)
                    if (p.joinNumber == entered->localJoinNumber) seen[i].nickName = p.nickName;
            if (std::holds_alternative<net::msg::RoomLeft>(*message) ||
                std::holds_alternative<net::msg::Disconnected>(*message))
                seen[i].nickName.clear();
        });
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start < input.size();) {
        const size_t end = std::min(input.find('\n', start), input.size());
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line[0] < '0' || line[0] >= '0' + static_cast<int>(kConnections)) continue;
        const size_t who = static_cast<size_t>(line[0] - '0');
        std::string error;
        const auto message = net::DecodeClientMessage(line.substr(1), error);
        if (!message) continue;
        if (const auto* hello = std::get_if<net::msg::Hello>(&*message)) helloKey[who] = hello->deviceKey.value_or("");
        core.Receive(ids[who], *message);
        Check(seen);
    }
    for (net::ConnectionId id : ids) core.Close(id);
    if (core.UniverseCount() != 0) std::abort();  // a universe goes with its last connection
    return 0;
}
