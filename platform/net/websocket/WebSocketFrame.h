#pragma once
// The WebSocket frame layout: the header in front of every frame, the mask a client puts over its payloads, and
// the status carried by a close frame. Only final frames are written: every message goes out whole in one frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace net::websocket_frame {

enum class Opcode : uint8_t { Continuation = 0, Text = 1, Binary = 2, Close = 8, Ping = 9, Pong = 10 };

using MaskKey = std::array<uint8_t, 4>;
using Header = std::array<uint8_t, 14>;  // room for the longest header: 2 bytes, an 8-byte length, a mask key

constexpr size_t kMaxControlPayloadBytes = 125;
// What a close frame without a status stands for.
constexpr uint16_t kNoStatus = 1005;

// Writes the header of a final frame of `payloadBytes` into `header`; the bytes used. With a mask key the frame is
// marked masked and the key follows the length.
size_t WriteHeader(Header& header, Opcode opcode, size_t payloadBytes, const std::optional<MaskKey>& mask = {});
// The bytes of that header: what a frame of `payloadBytes` takes on the wire beside its payload.
size_t HeaderBytes(size_t payloadBytes, bool masked);
// A fresh mask key from a strong random source, for one client frame.
MaskKey NewMaskKey();
// Masks or unmasks (the same operation) `size` bytes that start `offset` bytes into a frame's payload.
void ApplyMask(char* data, size_t size, const MaskKey& mask, size_t offset = 0);

// The payload of a close frame: the status code, then the reason (cut to fit a control frame).
std::string ClosePayload(uint16_t code, std::string_view reason);
// Whether a peer may send `code` in a close frame.
bool IsValidCloseCode(uint16_t code);

}  // namespace net::websocket_frame
