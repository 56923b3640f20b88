/*
 * Keeps one VoiceSpeaker per name and mixes them into the game's output from a callback registered
 * with the mixer. Play queues decoded samples that MixInto later draws on, and lock_ guards the
 * speaker map and those queues between the two.
 */
#include "platform/media/VoicePlayback.h"

namespace media {

VoicePlayback::VoicePlayback() {
    AudioMixer::AddPostMix(this, [this](int16_t* stereo, int frames) { MixInto(stereo, frames); });
}

// The callback holds `this`, so it is removed before the members it uses are destroyed.
VoicePlayback::~VoicePlayback() { AudioMixer::RemovePostMix(this); }

void VoicePlayback::SetOn(bool on) {
    on_ = on;
    if (on) return;
    const std::lock_guard hold(lock_);
    speakers_.clear();
}

void VoicePlayback::Play(const std::string& speaker, uint32_t sequence, std::span<const uint8_t> packet) {
    if (!on_) return;
    VoiceSpeaker* heard = nullptr;
    auto playout = VoiceJitterBuffer::Playout::Idle;
    {
        const std::lock_guard hold(lock_);
        auto& slot = speakers_[speaker];
        if (!slot) slot = std::make_unique<VoiceSpeaker>();
        heard = slot.get();
        // The playout is read under the lock because mixing drains the queue; Receive then works
        // with this snapshot.
        playout = heard->QueuedPlayout();
    }
    // Decoding runs outside the lock; only this thread adds or removes speakers, so `heard` stays valid.
    const auto samples = heard->Receive(sequence, packet, playout);
    if (samples.empty()) return;
    const std::lock_guard hold(lock_);
    heard->Queue(samples);
}

void VoicePlayback::Forget(const std::string& speaker) {
    const std::lock_guard hold(lock_);
    speakers_.erase(speaker);
}

float VoicePlayback::Level(const std::string& speaker) const {
    const std::lock_guard hold(lock_);
    const auto found = speakers_.find(speaker);
    // A speaker with nothing left to play counts as silent, whatever level was last measured.
    if (found == speakers_.end() || found->second->QueuedPlayout() == VoiceJitterBuffer::Playout::Idle) return 0;
    return found->second->Level();
}

void VoicePlayback::MixInto(int16_t* stereo, int frames) {
    const std::lock_guard hold(lock_);
    for (auto& [name, speaker] : speakers_) speaker->MixInto(stereo, frames);
}

}  // namespace media
