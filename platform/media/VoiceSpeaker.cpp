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

void VoiceSpeaker::Queue(std::span<const int16_t> samples) {
    queued_.insert(queued_.end(), samples.begin(), samples.end());
    if (queued_.size() > kMaxSamples)
        queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(queued_.size() - kMaxSamples));
}

VoiceJitterBuffer::Playout VoiceSpeaker::QueuedPlayout() const {
    using Playout = VoiceJitterBuffer::Playout;
    return queued_.empty() ? Playout::Idle : queued_.size() < kLowSamples ? Playout::Low : Playout::Ample;
}

void VoiceSpeaker::MixInto(int16_t* stereo, int frames) {
    if (!playing_ && queued_.size() < kStartSamples) return;
    playing_ = true;
    const size_t count = std::min(queued_.size(), static_cast<size_t>(frames));
    for (size_t i = 0; i < count; ++i) {
        const int sample = queued_[i];
        stereo[2 * i] = Saturated(stereo[2 * i] + sample);
        stereo[2 * i + 1] = Saturated(stereo[2 * i + 1] + sample);
    }
    queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(count));
    if (queued_.empty()) playing_ = false;
}

}  // namespace media
