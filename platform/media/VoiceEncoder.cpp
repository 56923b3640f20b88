/*
 * Wraps one Opus encoder, set up once for speech and then fed frame by frame; it keeps state
 * between calls, so frames must come in the order they were spoken. If it cannot be created,
 * Encode returns empty packets.
 */
#include "platform/media/VoiceEncoder.h"

#include <opus.h>

#include "platform/engine/Log.h"
#include "platform/media/VoiceAudio.h"

namespace media {

VoiceEncoder::VoiceEncoder() {
    int error = OPUS_OK;
    encoder_ = opus_encoder_create(VoiceAudio::kSampleRate, 1, OPUS_APPLICATION_VOIP, &error);
    if (error != OPUS_OK) {
        engine::Log::Error("Voice: the Opus encoder cannot start: ", opus_strerror(error));
        encoder_ = nullptr;
        return;
    }
    opus_encoder_ctl(encoder_, OPUS_SET_BITRATE(kBitrate));
    opus_encoder_ctl(encoder_, OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE));
    opus_encoder_ctl(encoder_, OPUS_SET_COMPLEXITY(kComplexity));
}

VoiceEncoder::~VoiceEncoder() { opus_encoder_destroy(encoder_); }

std::vector<uint8_t> VoiceEncoder::Encode(std::span<const int16_t> frame) {
    // Opus gets a bare pointer and reads kFrameSamples samples from it, so a shorter span would be
    // read past its end.
    if (!encoder_ || frame.size() != VoiceAudio::kFrameSamples) return {};
    std::vector<uint8_t> packet(kMaxFrameBytes);
    const opus_int32 bytes = opus_encode(encoder_, frame.data(), VoiceAudio::kFrameSamples, packet.data(),
                                         static_cast<opus_int32>(packet.size()));
    if (bytes < 0) {
        engine::Log::Error("Voice: a frame cannot be encoded: ", opus_strerror(bytes));
        return {};
    }
    // The buffer starts at kMaxFrameBytes, the limit given to Opus, and is cut to the bytes really
    // written.
    packet.resize(static_cast<size_t>(bytes));
    return packet;
}

}  // namespace media
