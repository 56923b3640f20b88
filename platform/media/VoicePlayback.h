#pragma once
// The speakers heard on this device, mixed into the game's audio output: a post-mix of the AudioMixer adds
// every playing speaker's queued voice to each block the mixer hands to the device. While playback is off,
// nothing is queued and what was queued is dropped.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "platform/media/VoiceSpeaker.h"

namespace media {

class VoicePlayback {
public:
    VoicePlayback();
    ~VoicePlayback();
    VoicePlayback(const VoicePlayback&) = delete;
    VoicePlayback& operator=(const VoicePlayback&) = delete;

    void SetOn(bool on);
    bool IsOn() const { return on_; }
    void Play(const std::string& speaker, uint32_t sequence, std::span<const uint8_t> packet);
    void Forget(const std::string& speaker);
    // The level of the speaker's last decoded frame while some of it is still to be heard, else 0.
    float Level(const std::string& speaker) const;

private:
    void MixInto(int16_t* stereo, int frames);

    bool on_ = false;
    mutable std::mutex lock_;  // guards the map and every speaker's queue
    std::map<std::string, std::unique_ptr<VoiceSpeaker>> speakers_;
};

}  // namespace media
