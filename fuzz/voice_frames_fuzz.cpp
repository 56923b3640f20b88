// The voice frames a device hears, as relayed from other players: any sequence numbers, any packets, any state
// of the playout. Nothing may crash, and one frame never releases more than the jitter buffer's bound of
// decoded frames.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/media/VoiceAudio.h"
#include "platform/media/VoiceSpeaker.h"

namespace {

// Each frame of the input: 4 bytes of sequence number, 1 byte of packet length, then the packet.
constexpr size_t kHeader = 5;
// A frame may release the frames held before it, those concealed in a gap, and itself.
constexpr size_t kMaxReleased =
    media::VoiceJitterBuffer::kReorderFrames + media::VoiceJitterBuffer::kMaxConcealedFrames + 2;
// 48 kHz frames converted to 44.1 kHz, with room for the resampler's filter delay.
constexpr size_t kMaxSamples = kMaxReleased * (media::AudioMixer::kFrequency / 50) + 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    media::VoiceSpeaker speaker;
    std::array<int16_t, 2 * 1024> block{};
    for (size_t at = 0; at + kHeader <= size;) {
        const uint32_t sequence =
            data[at] | data[at + 1] << 8 | data[at + 2] << 16 | static_cast<uint32_t>(data[at + 3]) << 24;
        const size_t length = std::min<size_t>(data[at + 4], size - at - kHeader);
        const std::span packet(data + at + kHeader, length);
        at += kHeader + length;
        const auto samples = speaker.Receive(sequence, packet, speaker.QueuedPlayout());
        if (samples.size() > kMaxSamples) std::abort();
        speaker.Queue(samples);
        // The mixer's block comes now and then, as the audio thread's would.
        if (sequence % 3 == 0) speaker.MixInto(block.data(), static_cast<int>(block.size() / 2));
    }
    return 0;
}
