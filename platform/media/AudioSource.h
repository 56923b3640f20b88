#pragma once
// A sound source on an object: one clip that plays (looping or not) plus one-shot effects, with
// volume and mute. Headless it plays nothing but records what it was asked to play.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/media/AudioClip.h"

namespace media {

class AudioSource : public engine::Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;

    void Play();
    void Stop();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot);
    bool isPlaying() const { return playing_; }

    // What this source was asked to play, in order ("play:<clip>", "oneshot:<clip>", "stop").
    const std::vector<std::string>& History() const { return history_; }

private:
    bool playing_ = false;
    std::vector<std::string> history_;
};

}  // namespace media
