#pragma once
// Puts one speaker's frames back in order by their sequence numbers. A frame that arrives early is held until
// the ones before it come. A missing frame is waited for only while the playout still has enough queued and
// at most kReorderFrames later ones have arrived; then it is given up as lost (the decoder conceals it). Late
// and repeated frames are dropped. The stream starts over, without concealment, at a frame that follows a
// pause in the playout (nothing left to play, so the missing frames' time has passed), that jumps far ahead,
// or that is far behind (the speaker's numbering started again). Sequence numbers may wrap around.
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace media {

class VoiceJitterBuffer {
public:
    static constexpr int kReorderFrames = 2;
    static constexpr int kMaxConcealedFrames = 10;  // a longer gap starts the stream over
    static constexpr int kRestartBehind = 50;        // a frame this far behind starts the stream over

    // One frame to decode in order: its packet, or none for a lost frame to conceal.
    struct Step {
        std::optional<std::vector<uint8_t>> packet;
    };

    // How much of what was decoded so far is still to be played.
    enum class Playout { Idle, Low, Ample };

    // Takes frame `sequence`; the frames now ready, in order.
    std::vector<Step> Push(uint32_t sequence, std::span<const uint8_t> packet, Playout playout);
    void Reset();

private:
    void StartAt(uint32_t sequence);
    void Drain(Playout playout, std::vector<Step>& ready);

    std::optional<uint32_t> next_;
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> held_;  // early frames, a few at most
};

}  // namespace media
