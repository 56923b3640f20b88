/*
 * Wraps one Opus decoder whose state carries over from frame to frame, so packets and concealed
 * losses must be fed to it in playing order. Decode and Conceal both end in Run, where every
 * failure becomes 0 samples.
 */
#include "platform/media/VoiceDecoder.h"

#include <opus.h>

#include "platform/engine/Log.h"
#include "platform/media/VoiceAudio.h"

namespace media {
namespace {

constexpr int kMaxPacketBytes = 1275;  // the largest packet Opus defines

}  // namespace

VoiceDecoder::VoiceDecoder() {
    int error = OPUS_OK;
    decoder_ = opus_decoder_create(VoiceAudio::kSampleRate, 1, &error);
    if (error != OPUS_OK) {
        engine::Log::Error("Voice: the Opus decoder cannot start: ", opus_strerror(error));
        decoder_ = nullptr;
    }
}

VoiceDecoder::~VoiceDecoder() { opus_decoder_destroy(decoder_); }

int VoiceDecoder::Decode(std::span<const uint8_t> packet, std::span<int16_t> out) {
    // An empty packet stops here because Opus takes a length of zero for a lost frame and would
    // conceal it.
    if (packet.empty() || packet.size() > kMaxPacketBytes) return 0;
    return Run(packet.data(), static_cast<int>(packet.size()), out);
}

int VoiceDecoder::Conceal(std::span<int16_t> out) { return Run(nullptr, 0, out); }

int VoiceDecoder::Run(const uint8_t* packet, int bytes, std::span<int16_t> out) {
    if (!decoder_ || out.size() < VoiceAudio::kFrameSamples) return 0;
    // The frame size caps the output at 960 samples; a longer packet makes Opus return a negative
    // error.
    const int samples = opus_decode(decoder_, packet, bytes, out.data(), VoiceAudio::kFrameSamples, 0);
    return samples > 0 ? samples : 0;
}

}  // namespace media
