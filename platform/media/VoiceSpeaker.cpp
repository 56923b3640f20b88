/*
 * Carries the voice in two stages: Receive turns packets into samples at the mixer's rate and
 * returns them, and the caller passes these to Queue, from which MixInto adds them to the output.
 * The split lets decoding run without the lock that the queue needs.
 */
#include "platform/media/VoiceSpeaker.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/media/VoiceAudio.h"
#include "platform/media/VoiceLevel.h"

namespace media {
namespace {

int16_t Saturated(int value) {
    return static_cast<int16_t>(
        std::clamp(value, int{std::numeric_limits<int16_t>::min()}, int{std::numeric_limits<int16_t>::max()}));
}

}  // namespace

std::vector<int16_t> VoiceSpeaker::Receive(uint32_t sequence, std::span<const uint8_t> packet,
                                           VoiceJitterBuffer::Playout playout) {
    std::vector<int16_t> converted;
    std::array<int16_t, VoiceAudio::kFrameSamples> voice{};
    // A step without a packet stands for a lost frame and goes straight to concealment.
    for (const auto& step : order_.Push(sequence, packet, playout)) {
        int decoded = step.packet ? decoder_.Decode(*step.packet, voice) : 0;
        if (decoded == 0) decoded = decoder_.Conceal(voice);  // a packet that is no Opus counts as lost
        if (decoded == 0) continue;
        const std::span<const int16_t> frame(voice.data(), static_cast<size_t>(decoded));
        level_ = VoiceLevel(frame);
        resampler_.Convert(frame, converted);
    }
    return converted;
}

void VoiceSpeaker::Queue(std::span<const int16_t> samples) { queued_.Push(samples); }

VoiceJitterBuffer::Playout VoiceSpeaker::QueuedPlayout() const {
    using Playout = VoiceJitterBuffer::Playout;
    // At 44100 Hz the low mark is 2646 samples, so 2000 queued is Low and 2646 is Ample.
    return queued_.Empty() ? Playout::Idle : queued_.Size() < kLowSamples ? Playout::Low : Playout::Ample;
}

void VoiceSpeaker::MixInto(int16_t* stereo, int frames) {
    // A start needs 4410 samples; once playing, fewer will do until the queue runs dry.
    if (!playing_ && queued_.Size() < kStartSamples) return;
    playing_ = true;
    std::array<int16_t, 256> chunk{};
    for (int done = 0; done < frames;) {
        const size_t wanted = std::min(chunk.size(), static_cast<size_t>(frames - done));
        const size_t count = queued_.Pop(std::span(chunk).first(wanted));
        if (count == 0) break;
        int16_t* out = stereo + 2 * done;
        // The mono sample goes to both channels; 30000 + 10000 is held at 32767 instead of
        // wrapping.
        for (size_t i = 0; i < count; ++i) {
            out[2 * i] = Saturated(out[2 * i] + chunk[i]);
            out[2 * i + 1] = Saturated(out[2 * i + 1] + chunk[i]);
        }
        done += static_cast<int>(count);
    }
    if (queued_.Empty()) playing_ = false;
}

}  // namespace media
