#pragma once
// Small behaviours placed on the main scene's controls and labels: the host's pointer in the room, which the
// master drags and every device sees follow it, the Start button's pointer state, the palettes of the
// end-of-session panel and of the registration view, the room's countdown drawn by a rich-text mirror, and the
// right-to-left translators the scene places itself (the rules text and the player list's title).
#include "platform/engine/GameObject.h"
#include "presentation/ArabicTranslatorCtrl.h"
#include "scenes/GameScreens.h"
#include "scenes/RegistrationScreens.h"

namespace scenes {

// The view id of the host's pointer, equal on every device.
inline constexpr int kHostPointerView = 4;

// The master's pointer over the room's player list: the master drags it, and its room view streams its place
// to every other device, where it only follows (only the owner's copy takes the pointer).
engine::GameObject* AddHostPointer(engine::GameObject& playersList);

void AddSceneBehaviours(const GameScreens& screens, const RegistrationScreens& entry, ArabicTranslatorCtrl& rightToLeft);

}  // namespace scenes
