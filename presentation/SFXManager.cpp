#include "presentation/SFXManager.h"

#include "platform/engine/SingleInstance.h"

engine::Ref<SFXManager> SFXManager::Instance;

namespace {
std::shared_ptr<media::AudioClip> ClipOf(const std::map<SFXManager::SoundTrack, std::shared_ptr<media::AudioClip>>& clips,
                                         SFXManager::SoundTrack track) {
    const auto it = clips.find(track);
    return it == clips.end() ? nullptr : it->second;
}
}  // namespace

void SFXManager::Awake() { engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesObject); }

void SFXManager::PlayOneShotSound(SoundTrack track, bool) {
    if (sfxAudioSource) sfxAudioSource->PlayOneShot(ClipOf(clips, track));
}

void SFXManager::PlayBGSFX(SoundTrack track) {
    if (!bgAudioSource) return;
    bgAudioSource->clip = ClipOf(clips, track);
    bgAudioSource->loop = true;
    bgAudioSource->Play();
}
