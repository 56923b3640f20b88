/*
 * Queues frames and lends those at the front to one socket write at a time. Push adds at the back,
 * Gather builds the buffers, and Written must follow before the next Gather, which overwrites the
 * headers and masked copies those buffers point into.
 */
#include "platform/net/websocket/WebSocketOutbox.h"

#include <algorithm>

namespace net {
namespace frame = websocket_frame;

size_t WebSocketOutbox::WireBytes(const Frame& frame) const {
    return frame::HeaderBytes(frame.payload->size(), masked_) + frame.payload->size();
}

void WebSocketOutbox::Push(Frame frame) {
    queuedBytes_ += WireBytes(frame);
    frames_.push_back(std::move(frame));
}

const std::vector<boost::asio::const_buffer>& WebSocketOutbox::Gather() {
    writing_ = std::min(frames_.size(), kMaxFramesPerWrite);
    // Sized before the loop, since growing later could move headers that buffers_ already points
    // to.
    headers_.resize(writing_);
    maskedPayloads_.resize(masked_ ? writing_ : 0);
    buffers_.clear();
    for (size_t i = 0; i < writing_; ++i) {
        const Frame& frame = frames_[i];
        const std::string* payload = frame.payload.get();
        std::optional<frame::MaskKey> mask;
        if (masked_) {
            mask = frame::NewMaskKey();
            maskedPayloads_[i] = *payload;
            frame::ApplyMask(maskedPayloads_[i].data(), payload->size(), *mask);
            payload = &maskedPayloads_[i];
        }
        const size_t headerBytes = frame::WriteHeader(headers_[i], frame.opcode, payload->size(), mask);
        buffers_.emplace_back(headers_[i].data(), headerBytes);
        if (!payload->empty()) buffers_.emplace_back(payload->data(), payload->size());
    }
    return buffers_;
}

void WebSocketOutbox::Written() {
    // Frames pushed during the write lie behind the first writing_ ones and stay queued.
    for (; writing_ > 0; --writing_) {
        queuedBytes_ -= WireBytes(frames_.front());
        frames_.pop_front();
    }
}

void WebSocketOutbox::DropUnsent() {
    // Drops from the back, so the frames whose payloads the write still reads are kept.
    while (frames_.size() > writing_) {
        queuedBytes_ -= WireBytes(frames_.back());
        frames_.pop_back();
    }
}

}  // namespace net
