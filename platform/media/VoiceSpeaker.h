#pragma once
// One speaker heard on this device: its frames put in order, decoded (lost ones concealed), converted to the
// mixer's rate and queued for playout. Playout starts once kStartSamples are queued, so frames that arrive
// unevenly (over the network, and once per frame of the main loop) still play without gaps, and stops when the
// queue runs dry; below kLowSamples a missing frame is concealed at once rather than waited for. At most
// kMaxSamples stay queued, which bounds how far the speaker can lag behind.
// Receive and Level run on the main loop; the queue's side (Queue, QueuedPlayout, MixInto) runs under the lock
// of the VoicePlayback that owns the speaker, from the main loop or SDL's audio thread.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/media/AudioMixer.h"
#include "platform/media/SampleQueue.h"
#include "platform/media/VoiceDecoder.h"
#include "platform/media/VoiceJitterBuffer.h"
#include "platform/media/VoiceResampler.h"

namespace media {

class VoiceSpeaker {
public:
    static constexpr size_t kStartSamples = AudioMixer::kFrequency * 100 / 1000;
    static constexpr size_t kLowSamples = AudioMixer::kFrequency * 60 / 1000;
    static constexpr size_t kMaxSamples = AudioMixer::kFrequency * 300 / 1000;

    // Main loop: the samples ready to queue after frame `sequence` came in.
    std::vector<int16_t> Receive(uint32_t sequence, std::span<const uint8_t> packet,
                                 VoiceJitterBuffer::Playout playout);
    float Level() const { return level_; }  // of the last frame decoded

    // Under the playback's lock.
    void Queue(std::span<const int16_t> samples);
    VoiceJitterBuffer::Playout QueuedPlayout() const;
    void MixInto(int16_t* stereo, int frames);

private:
    VoiceJitterBuffer order_;
    VoiceDecoder decoder_;
    VoiceResampler resampler_;
    float level_ = 0;
    SampleQueue queued_{kMaxSamples};
    bool playing_ = false;
};

}  // namespace media
