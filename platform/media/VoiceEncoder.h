#pragma once
// Opus encoder for voice: 48 kHz mono frames of 20 ms at a speech bit rate (about 60 bytes a frame). Encoding
// is most of what voice chat costs a device, so it runs at a middle complexity: about half the CPU of Opus's
// highest, for speech that sounds the same at this bit rate.
#include <cstdint>
#include <span>
#include <vector>

struct OpusEncoder;

namespace media {

class VoiceEncoder {
public:
    static constexpr int kBitrate = 24000;
    static constexpr int kComplexity = 5;  // of 0..10
    static constexpr int kMaxFrameBytes = 400;

    VoiceEncoder();
    ~VoiceEncoder();
    VoiceEncoder(const VoiceEncoder&) = delete;
    VoiceEncoder& operator=(const VoiceEncoder&) = delete;

    // One frame of VoiceAudio::kFrameSamples samples; empty (logged) when Opus fails.
    std::vector<uint8_t> Encode(std::span<const int16_t> frame);

private:
    OpusEncoder* encoder_ = nullptr;
};

}  // namespace media
