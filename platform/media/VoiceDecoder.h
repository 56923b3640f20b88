#pragma once
// Opus decoder of one speaker's voice: each packet (or a concealed stand-in for a lost one) becomes one 20 ms
// frame of 48 kHz mono samples. Packets come from the network, so anything that is not a valid Opus packet of
// at most one frame's length is refused.
#include <cstdint>
#include <span>

struct OpusDecoder;

namespace media {

class VoiceDecoder {
public:
    VoiceDecoder();
    ~VoiceDecoder();
    VoiceDecoder(const VoiceDecoder&) = delete;
    VoiceDecoder& operator=(const VoiceDecoder&) = delete;

    // Decodes `packet` into `out` (VoiceAudio::kFrameSamples long); the samples written, 0 when refused.
    int Decode(std::span<const uint8_t> packet, std::span<int16_t> out);
    // Writes Opus's concealment of one lost frame into `out`; the samples written.
    int Conceal(std::span<int16_t> out);

private:
    int Run(const uint8_t* packet, int bytes, std::span<int16_t> out);
    OpusDecoder* decoder_ = nullptr;
};

}  // namespace media
