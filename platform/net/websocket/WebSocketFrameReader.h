#pragma once
// Reads WebSocket frames out of the bytes that arrived: whole messages (joined from their fragments), and the
// control frames that may come between fragments. A server reads masked frames, a client unmasked ones. Anything
// the protocol forbids, a text message or a close reason that is not UTF-8, or a message over the size limit, is
// a failure that carries the close code to end with (1002, 1007, 1009).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/websocket/WebSocketFrame.h"

namespace net {

class WebSocketFrameReader {
public:
    enum class Peer { Client, Server };  // who sent the frames read: a client masks them, a server does not
    struct Event {
        enum class Kind { NeedMore, Message, Ping, Pong, Close, Failure } kind = Kind::NeedMore;
        // A message's text, a ping's or pong's payload, a close frame's reason, or what went wrong. It lives in
        // the bytes given or in the reader, and stays valid until the next call.
        std::string_view text;
        // The status of a close frame (1005 when it had none), or the code to close with after a failure.
        uint16_t code = 0;
    };

    WebSocketFrameReader(Peer peer, size_t maxMessageBytes) : peer_(peer), maxMessageBytes_(maxMessageBytes) {}

    // The next event from `bytes` (the bytes that arrived and are not used yet); `used` is how many of them it
    // took. The payload is unmasked in place. NeedMore asks for more bytes; after a failure nothing more is read.
    Event Next(char* bytes, size_t size, size_t& used);
    // How many bytes the frame being read still needs (at least its header), so the caller can make room for it.
    size_t BytesWanted(size_t have) const { return wanted_ > have ? wanted_ - have : 0; }

private:
    Event Fail(uint16_t code, std::string_view what);
    Event Whole(std::string_view message);  // a message complete: a text one must be UTF-8

    Peer peer_;
    size_t maxMessageBytes_;
    size_t wanted_ = 2;       // bytes needed before the frame being read can be handled
    bool inMessage_ = false;  // fragments of a message have come, its last one not yet
    bool textMessage_ = false;  // the message being read is text, not binary
    std::string fragments_;   // the message joined so far
    bool failed_ = false;
};

}  // namespace net
