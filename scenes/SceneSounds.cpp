/*
 * Loads named clips from the sound resources and puts audio sources on new child objects; a source
 * gets its clip here but is not started.
 */
#include "scenes/SceneSounds.h"

namespace scenes {

std::shared_ptr<media::AudioClip> SoundClip(const std::string& name) {
    return media::AudioClip::LoadResource("Sounds/" + name + ".ogg");
}

media::AudioSource* SoundSource(const std::string& name, engine::GameObject& parent,
                                std::shared_ptr<media::AudioClip> clip) {
    auto* source = engine::GameObject::Create(name, &parent)->AddComponent<media::AudioSource>();
    source->clip = std::move(clip);
    return source;
}

}  // namespace scenes
