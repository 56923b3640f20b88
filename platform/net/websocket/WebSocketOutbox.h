#pragma once
// The frames waiting to go out on one WebSocket connection, and the gathered write of those at its front: many
// frames, their headers and payloads as one buffer sequence, so one socket write carries them all. A payload is
// the sender's own shared text, never copied, except on a client, which masks a copy of each. What is queued is
// counted by its size on the wire, headers included, so a flood of empty frames counts too.
#include <boost/asio/buffer.hpp>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/websocket/WebSocketFrame.h"

namespace net {

class WebSocketOutbox {
public:
    struct Frame {
        websocket_frame::Opcode opcode;
        std::shared_ptr<const std::string> payload;
    };
    // At most this many frames go in one write: with a header and a payload each, as many buffers as one
    // system call takes.
    static constexpr size_t kMaxFramesPerWrite = 32;

    // A client's outbox masks its frames with fresh keys.
    explicit WebSocketOutbox(bool masked) : masked_(masked) {}

    void Push(Frame frame);
    // Starts a write of the frames at the front. The buffers stay valid until Written.
    const std::vector<boost::asio::const_buffer>& Gather();
    // The write started by Gather is done; its frames leave.
    void Written();
    // Forgets the frames not in the write under way.
    void DropUnsent();

    bool Empty() const { return frames_.empty(); }
    bool Writing() const { return writing_ > 0; }
    // Bytes on the wire of the frames queued, the write under way included.
    size_t QueuedBytes() const { return queuedBytes_; }

private:
    size_t WireBytes(const Frame& frame) const;

    bool masked_;
    std::deque<Frame> frames_;
    size_t writing_ = 0;  // frames at the front that the write under way holds
    size_t queuedBytes_ = 0;
    std::vector<websocket_frame::Header> headers_;
    std::vector<std::string> maskedPayloads_;
    std::vector<boost::asio::const_buffer> buffers_;
};

}  // namespace net
