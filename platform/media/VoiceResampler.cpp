/*
 * Keeps one libswresample context for the object's lifetime and runs each frame through it, adding
 * what comes out to the end of the caller's vector. If the context cannot be set up it is freed
 * and stays null, and Convert then appends nothing.
 */
#include "platform/media/VoiceResampler.h"

extern "C" {
#include <libswresample/swresample.h>
}

#include "platform/engine/Log.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/VoiceAudio.h"

namespace media {

VoiceResampler::VoiceResampler() {
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    if (swr_alloc_set_opts2(&context_, &mono, AV_SAMPLE_FMT_S16, AudioMixer::kFrequency, &mono, AV_SAMPLE_FMT_S16,
                            VoiceAudio::kSampleRate, 0, nullptr) < 0 ||
        swr_init(context_) < 0) {
        engine::Log::Error("Voice: the resampler cannot start");
        swr_free(&context_);
    }
}

VoiceResampler::~VoiceResampler() { swr_free(&context_); }

void VoiceResampler::Convert(std::span<const int16_t> voice, std::vector<int16_t>& out) {
    if (!context_ || voice.empty()) return;
    const int count = static_cast<int>(voice.size());
    // An upper bound, not the exact count: 960 samples in come to about 882 out, varying with what
    // the filter holds back. The vector grows to the bound and is then cut to what was made.
    const int room = swr_get_out_samples(context_, count);
    if (room <= 0) return;
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(room));
    uint8_t* target[1] = {reinterpret_cast<uint8_t*>(out.data() + at)};
    const uint8_t* source[1] = {reinterpret_cast<const uint8_t*>(voice.data())};
    const int made = swr_convert(context_, target, room, source, count);
    out.resize(at + static_cast<size_t>(made > 0 ? made : 0));
}

}  // namespace media
