/*
 * Turns packets arriving in any order into a gapless run of decode steps. next_ is the sequence
 * number due next and held_ keeps packets not yet released; Push decides whether a packet is
 * dropped, kept or restarts the stream, then Drain releases what it can.
 */
#include "platform/media/VoiceJitterBuffer.h"

#include <algorithm>

namespace media {
namespace {

// The distance from `from` to `to` in sequence numbers that wrap around.
int32_t Distance(uint32_t from, uint32_t to) { return static_cast<int32_t>(to - from); }

}  // namespace

std::vector<VoiceJitterBuffer::Step> VoiceJitterBuffer::Push(uint32_t sequence, std::span<const uint8_t> packet,
                                                             Playout playout) {
    std::vector<Step> ready;
    if (next_) {
        const int32_t ahead = Distance(*next_, sequence);
        if (ahead < 0 && ahead >= -kRestartBehind) return ready;  // late or repeated
        // With 100 due, 50 to 99 were dropped above, 49 and 111 start over, and 101 to 110 are
        // kept unless the playout is idle.
        if (ahead < 0 || ahead > kMaxConcealedFrames || (ahead > 0 && playout == Playout::Idle)) StartAt(sequence);
    } else {
        StartAt(sequence);
    }
    const bool held =
        std::any_of(held_.begin(), held_.end(), [&](const auto& frame) { return frame.first == sequence; });
    if (!held) held_.emplace_back(sequence, std::vector<uint8_t>(packet.begin(), packet.end()));
    Drain(playout, ready);
    return ready;
}

void VoiceJitterBuffer::Reset() {
    next_.reset();
    held_.clear();
}

void VoiceJitterBuffer::StartAt(uint32_t sequence) {
    next_ = sequence;
    held_.clear();
}

void VoiceJitterBuffer::Drain(Playout playout, std::vector<Step>& ready) {
    while (!held_.empty()) {
        const auto found =
            std::find_if(held_.begin(), held_.end(), [&](const auto& frame) { return frame.first == *next_; });
        if (found != held_.end()) {
            ready.push_back({std::move(found->second)});
            // With 5 due and an ample playout, 6 and 7 wait; when 8 arrives three are held, so 5
            // is given up and 6, 7 and 8 follow at once. With a low playout, 6 alone is enough to
            // give up 5.
            held_.erase(found);
        } else if (playout != Playout::Ample || static_cast<int>(held_.size()) > kReorderFrames) {
            ready.push_back({std::nullopt});
        } else {
            return;
        }
        ++*next_;
    }
}

}  // namespace media
