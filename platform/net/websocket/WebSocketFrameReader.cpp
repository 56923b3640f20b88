/*
 * Parses frames from the front of the caller's buffer. Next checks a header against the protocol
 * before it waits for the payload, then unmasks the payload and hands a control frame out at once,
 * while the fragments of a message gather in fragments_ until the last one arrives. Between calls
 * the caller must drop the `used` bytes and keep the rest, because an incomplete frame is parsed
 * again from its first byte.
 */
#include "platform/net/websocket/WebSocketFrameReader.h"

#include <simdjson.h>

namespace net {
namespace frame = websocket_frame;
using Kind = WebSocketFrameReader::Event::Kind;

namespace {

uint64_t ReadBigEndian(const char* bytes, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[i]);
    return value;
}

bool IsKnown(frame::Opcode opcode) {
    switch (opcode) {
        case frame::Opcode::Continuation:
        case frame::Opcode::Text:
        case frame::Opcode::Binary:
        case frame::Opcode::Close:
        case frame::Opcode::Ping:
        case frame::Opcode::Pong: return true;
    }
    return false;
}

}  // namespace

WebSocketFrameReader::Event WebSocketFrameReader::Fail(uint16_t code, std::string_view what) {
    failed_ = true;
    return {Kind::Failure, what, code};
}

// Checks UTF-8 only once the message is joined, since a fragment may end in the middle of a
// multi-byte character.
WebSocketFrameReader::Event WebSocketFrameReader::Whole(std::string_view message) {
    if (textMessage_ && !simdjson::validate_utf8(message)) return Fail(1007, "a text message that is not UTF-8");
    return {Kind::Message, message};
}

WebSocketFrameReader::Event WebSocketFrameReader::Next(char* bytes, size_t size, size_t& used) {
    used = 0;
    if (failed_) return {};
    // Inside a message the fragments must survive, as a ping between two of them ends a call too.
    if (!inMessage_) fragments_.clear();  // a joined message handed out by the last call
    for (;;) {
        wanted_ = 2;
        if (size < wanted_) return {};
        const auto first = static_cast<uint8_t>(bytes[0]);
        const auto second = static_cast<uint8_t>(bytes[1]);
        const bool final = first & 0x80;
        const auto opcode = static_cast<frame::Opcode>(first & 0x0F);
        const bool masked = second & 0x80;
        // A second byte of 0xFE means masked with length code 126: 2 length bytes follow, and the
        // header takes 2 + 2 + 4 = 8 bytes.
        const int lengthBytes = (second & 0x7F) == 126 ? 2 : (second & 0x7F) == 127 ? 8 : 0;
        const size_t headerBytes = 2 + lengthBytes + (masked ? 4 : 0);
        wanted_ = headerBytes;
        if (size < headerBytes) return {};

        const uint64_t length = lengthBytes ? ReadBigEndian(bytes + 2, lengthBytes) : second & 0x7F;
        const bool control = static_cast<uint8_t>(opcode) & 0x08;
        if (first & 0x70) return Fail(1002, "a frame with reserved bits set");
        if (!IsKnown(opcode)) return Fail(1002, "a frame of an unknown type");
        if (masked != (peer_ == Peer::Client))
            return Fail(1002, masked ? "a masked frame from the server" : "an unmasked frame from the client");
        // A length of 125 sent in 2 bytes fails here, and so does 65535 sent in 8.
        if ((lengthBytes == 2 && length < 126) || (lengthBytes == 8 && length <= 0xFFFF))
            return Fail(1002, "a frame length not in its shortest form");
        if (control && !final) return Fail(1002, "a fragmented control frame");
        if (control && length > frame::kMaxControlPayloadBytes) return Fail(1002, "a control frame over 125 bytes");
        if (!control && (opcode == frame::Opcode::Continuation) != inMessage_)
            return Fail(1002, inMessage_ ? "a new message inside a fragmented one" : "a continuation of no message");
        // Each fragment passed this test before it was appended, so fragments_ stays within the
        // limit and the subtraction cannot wrap.
        if (!control && length > maxMessageBytes_ - fragments_.size())
            return Fail(1009, "a message over the size limit arrived");
        // The payload stays untouched until the frame is whole, otherwise the next call would
        // unmask the same bytes twice.
        if (size - headerBytes < length) {
            wanted_ = headerBytes + length;
            return {};
        }

        char* payload = bytes + headerBytes;
        if (masked) {
            const char* key = payload - 4;  // the mask key ends the header
            frame::MaskKey mask;
            for (size_t i = 0; i < mask.size(); ++i) mask[i] = static_cast<uint8_t>(key[i]);
            frame::ApplyMask(payload, length, mask);
        }
        const std::string_view text(payload, length);
        used += headerBytes + length;
        wanted_ = 2;
        switch (opcode) {
            case frame::Opcode::Ping: return {Kind::Ping, text};
            case frame::Opcode::Pong: return {Kind::Pong, text};
            case frame::Opcode::Close: {
                if (length == 0) return {Kind::Close, {}, frame::kNoStatus};
                const auto code = static_cast<uint16_t>(ReadBigEndian(payload, 2));
                if (length == 1 || !frame::IsValidCloseCode(code)) return Fail(1002, "a close frame with a bad status");
                if (!simdjson::validate_utf8(text.substr(2))) return Fail(1007, "a close reason that is not UTF-8");
                return {Kind::Close, text.substr(2), code};
            }
            default: break;
        }
        // A continuation does not tell text from binary, so the type of the first fragment is
        // kept.
        if (!inMessage_) textMessage_ = opcode == frame::Opcode::Text;
        if (final && !inMessage_) return Whole(text);
        fragments_ += text;
        inMessage_ = !final;
        if (final) return Whole(fragments_);
        // A fragment that is not the last gives no event, so the loop goes on to the next frame.
        // `used` already counts this one, even if the call then ends in NeedMore.
        bytes += headerBytes + length;
        size -= headerBytes + length;
    }
}

}  // namespace net
