#pragma once
// Converts one speaker's voice from 48 kHz to the mixer's 44.1 kHz (mono both), keeping its filter state from
// frame to frame so the speech stays continuous. FFmpeg's libswresample does the filtering.
#include <cstdint>
#include <span>
#include <vector>

struct SwrContext;

namespace media {

class VoiceResampler {
public:
    VoiceResampler();
    ~VoiceResampler();
    VoiceResampler(const VoiceResampler&) = delete;
    VoiceResampler& operator=(const VoiceResampler&) = delete;

    // Appends the converted samples of `voice` to `out`.
    void Convert(std::span<const int16_t> voice, std::vector<int16_t>& out);

private:
    SwrContext* context_ = nullptr;
};

}  // namespace media
