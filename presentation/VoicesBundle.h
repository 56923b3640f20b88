#pragma once
// The voice-over bundle: a zip archive holding "manifest.json" and the clips it names (OGG or WAV).
//   {"holder": "VoicesHolder", "lists": {"correctAnswerVoices": ["correct-1.ogg"], ...}}
// The list names are the holder's seven lists; a list may be missing or empty.
#include <optional>
#include <string_view>

#include "presentation/VoicesHolder.h"

namespace VoicesBundle {

// The clip lists, every clip decoded; nullopt (logged) for an archive that is not a voice-over bundle:
// no manifest, another holder, a clip that is missing or no sound, or no clip at all.
std::optional<VoiceClipLists> Read(std::string_view bytes);

}  // namespace VoicesBundle
