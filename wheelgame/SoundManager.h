#pragma once
// The colour-wheel game's effects, played once each on the audio source of this component's object.
#include <memory>

#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "wheelgame/WheelComponentBase.h"

namespace Quenloft::Trundora {

class SoundManager : public WheelComponentBase {
public:
    // Scene data.
    std::shared_ptr<media::AudioClip> soundTouch, soundSuccess, soundFail;

    void Awake() override;

    void PlayTouch() { Play(soundTouch); }
    void PlaySuccess() { Play(soundSuccess); }
    void PlayFail() { Play(soundFail); }

private:
    void Play(const std::shared_ptr<media::AudioClip>& clip);

    engine::Ref<media::AudioSource> audioSource_;
};

}  // namespace Quenloft::Trundora
