#pragma once
// A sound source on an object: one clip that plays (looping or not) plus one-shot effects, with volume
// and mute, mixed by the AudioMixer. Volume and mute apply to every sound the source has started,
// at once when set through SetVolume or SetMute, else at the next frame. A disabled source pauses its
// sounds and an enabled one resumes them; a destroyed one stops them.
// Every source also records what it was asked to play, at which volume and whether muted, so tests
// can check the calls; clips without samples are recorded and not mixed.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/media/AudioClip.h"

namespace media {

struct AudioPlayRecord {
    std::string action;  // "play", "oneshot", "stop"
    std::string clip;    // empty for a stop or a source without a clip
    float volume = 1;
    bool mute = false;
};

class AudioSource : public engine::Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    // A source the platform made for its own use (a video's sound track): not one of the scene's sources.
    bool internalSource = false;

    void SetVolume(float value);
    void SetMute(bool value);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    // The clip was started and is neither stopped nor, for a clip that mixes, run out.
    bool isPlaying() const;

    // What this source was asked to play, in order ("play:<clip>", "oneshot:<clip>", "stop").
    std::vector<std::string> History() const;
    const std::vector<AudioPlayRecord>& Records() const { return records_; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Started {
        int channel;
        float volumeScale;
    };
    void Record(std::string action, const std::shared_ptr<AudioClip>& played);
    int MixVolume(float volumeScale) const;
    void ApplyVolume();
    void ForEachOwnChannel(void (*action)(int channel));
    void Forget();

    bool playing_ = false;
    bool paused_ = false;
    int mainChannel_ = -1;
    std::vector<Started> started_;
    float appliedVolume_ = 1;
    bool appliedMute_ = false;
    std::vector<AudioPlayRecord> records_;
};

}  // namespace media
