#pragma once
// WebSocket frames written byte by byte as a peer would send them, and what a frame reader makes of them as short
// lines ("message Hello", "close 1000 bye", "failure 1002 ..."), for the framing and channel tests.
#include <string>

#include "platform/net/websocket/WebSocketFrame.h"
#include "platform/net/websocket/WebSocketFrameReader.h"

namespace nettest {

inline const net::websocket_frame::MaskKey kTestMask{0x12, 0x34, 0x56, 0x78};
inline constexpr uint8_t kFinalBit = 0x80;

// One frame: any first byte (final bit, reserved bits, opcode), the payload masked with kTestMask or not.
inline std::string RawFrame(uint8_t first, std::string payload, bool masked = true) {
    std::string bytes{static_cast<char>(first)};
    const uint8_t maskBit = masked ? 0x80 : 0;
    const size_t size = payload.size();
    if (size < 126) {
        bytes += static_cast<char>(maskBit | size);
    } else if (size <= 0xFFFF) {
        bytes += {static_cast<char>(maskBit | 126), static_cast<char>(size >> 8), static_cast<char>(size & 0xFF)};
    } else {
        bytes += static_cast<char>(maskBit | 127);
        for (int i = 7; i >= 0; --i) bytes += static_cast<char>((uint64_t{size} >> (8 * i)) & 0xFF);
    }
    if (masked) {
        bytes.append(kTestMask.begin(), kTestMask.end());
        net::websocket_frame::ApplyMask(payload.data(), payload.size(), kTestMask);
    }
    return bytes + payload;
}

inline std::string Describe(const net::WebSocketFrameReader::Event& event) {
    using Kind = net::WebSocketFrameReader::Event::Kind;
    const std::string text(event.text);
    switch (event.kind) {
        case Kind::Message: return "message " + (text.size() > 20 ? std::to_string(text.size()) + " bytes" : text);
        case Kind::Ping: return "ping " + text;
        case Kind::Pong: return "pong " + text;
        case Kind::Close: return "close " + std::to_string(event.code) + " " + text;
        case Kind::Failure: return "failure " + std::to_string(event.code) + " " + text;
        case Kind::NeedMore: break;
    }
    return "need more";
}

}  // namespace nettest
