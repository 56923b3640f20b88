/*
 * Starts clips through AudioMixer with itself as the owner, and keeps the channels it was given in
 * started_, with mainChannel_ marking the one from Play. The mixer may hand a finished channel to
 * another source, so the list can go stale, and Forget prunes it before volume, pause, resume or
 * halt calls go out. Play, Stop and PlayOneShot also add to the record list, whether or not
 * anything is mixed.
 */
#include "platform/media/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/media/AudioMixer.h"

namespace media {

void AudioSource::Record(std::string action, const std::shared_ptr<AudioClip>& played) {
    records_.push_back({std::move(action), played ? played->name : std::string(), volume, mute});
}

std::vector<std::string> AudioSource::History() const {
    std::vector<std::string> lines;
    for (const AudioPlayRecord& record : records_)
        lines.push_back(record.action == "stop" ? record.action : record.action + ":" + record.clip);
    return lines;
}

// Volume and scale are multiplied before the clamp, so a volume of 0.5 with a scale of 0.5 gives
// 0.25 * 128 = 32, and a product above 1 stays at 128.
int AudioSource::MixVolume(float volumeScale) const {
    if (mute) return 0;
    return static_cast<int>(std::lround(std::clamp(volume * volumeScale, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Drops channels whose sound has ended or that another source now uses. Without this, a volume or
// pause call would reach someone else's sound.
void AudioSource::Forget() {
    std::erase_if(started_, [this](const Started& s) { return !AudioMixer::Owns(s.channel, this); });
    if (mainChannel_ >= 0 && !AudioMixer::Owns(mainChannel_, this)) mainChannel_ = -1;
}

void AudioSource::ApplyVolume() {
    appliedVolume_ = volume;
    appliedMute_ = mute;
    Forget();
    for (const Started& s : started_) Mix_Volume(s.channel, MixVolume(s.volumeScale));
}

void AudioSource::ForEachOwnChannel(void (*action)(int channel)) {
    Forget();
    for (const Started& s : started_) action(s.channel);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    ApplyVolume();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    ApplyVolume();
}

// Restarts the clip rather than layering it. The old channel is halted before Forget, which then
// sees it as no longer owned and removes it from started_. One-shots keep playing.
void AudioSource::Play() {
    Record("play", clip);
    if (mainChannel_ >= 0 && AudioMixer::Owns(mainChannel_, this)) Mix_HaltChannel(mainChannel_);
    Forget();
    playing_ = clip != nullptr;
    paused_ = false;
    mainChannel_ = -1;
    if (!clip || !clip->samples) return;
    mainChannel_ = AudioMixer::Play(clip->samples.get(), loop ? -1 : 0, this, MixVolume(1));
    if (mainChannel_ >= 0) started_.push_back({mainChannel_, 1});
    // On a disabled source the clip still takes its channel but waits paused, and OnEnable resumes
    // it.
    if (mainChannel_ >= 0 && !isActiveAndEnabled()) Mix_Pause(mainChannel_);
}

void AudioSource::Stop() {
    Record("stop", nullptr);
    playing_ = false;
    paused_ = false;
    if (mainChannel_ >= 0 && AudioMixer::Owns(mainChannel_, this)) Mix_HaltChannel(mainChannel_);
    mainChannel_ = -1;
    Forget();
}

void AudioSource::Pause() {
    paused_ = true;
    ForEachOwnChannel([](int channel) { Mix_Pause(channel); });
}

void AudioSource::UnPause() {
    paused_ = false;
    // A disabled source only clears the flag here; its sounds resume when OnEnable finds paused_
    // false.
    if (isActiveAndEnabled()) ForEachOwnChannel([](int channel) { Mix_Resume(channel); });
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    Record("oneshot", oneShot);
    if (!oneShot->samples || !isActiveAndEnabled()) return;
    const int channel = AudioMixer::Play(oneShot->samples.get(), 0, this, MixVolume(volumeScale));
    if (channel >= 0) started_.push_back({channel, volumeScale});
}

// With nothing to mix there is no channel to ask, so a started source without samples, or with the
// mixer closed, counts as playing until Stop.
bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (!clip || !clip->samples || !AudioMixer::IsOpen()) return true;
    return AudioMixer::Owns(mainChannel_, this);
}

void AudioSource::OnEnable() {
    if (!paused_) ForEachOwnChannel([](int channel) { Mix_Resume(channel); });
}

// volume and mute are public fields, so a direct write is noticed here by comparing with the
// values last applied.
void AudioSource::Update() {
    if (volume != appliedVolume_ || mute != appliedMute_) ApplyVolume();
}

void AudioSource::OnDisable() { ForEachOwnChannel([](int channel) { Mix_Pause(channel); }); }

void AudioSource::OnDestroy() {
    ForEachOwnChannel([](int channel) { Mix_HaltChannel(channel); });
    started_.clear();
    mainChannel_ = -1;
}

}  // namespace media
