/*
 * Looks up the audio source once on waking and plays clips through it; a missing source or clip
 * means silence.
 */
#include "wheelgame/SoundManager.h"

namespace Quenloft::Trundora {

void SoundManager::Awake() { audioSource_ = GetComponent<media::AudioSource>(); }

void SoundManager::Play(const std::shared_ptr<media::AudioClip>& clip) {
    if (!audioSource_ || !clip) return;
    audioSource_->volume = 1;
    audioSource_->PlayOneShot(clip);
}

}  // namespace Quenloft::Trundora
