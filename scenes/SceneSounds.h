#pragma once
// The built-in sounds of assets/Sounds/ as scenes set them: a clip by name, and a source on an object.
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"

namespace scenes {

// The clip "Sounds/<name>.ogg" ("QuizBG", "Wheel/touch"); nullptr (logged) when it is missing.
std::shared_ptr<media::AudioClip> SoundClip(const std::string& name);
// A new child `name` of `parent` carrying a source of `clip`.
media::AudioSource* SoundSource(const std::string& name, engine::GameObject& parent,
                                std::shared_ptr<media::AudioClip> clip = nullptr);

}  // namespace scenes
