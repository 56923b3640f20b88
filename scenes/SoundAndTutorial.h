#pragma once
// The main scene's sound (music, effects, voice-over and their sources), its two music buttons, and the
// tutorial panel with its video.
#include "platform/engine/GameObject.h"

class GameUIMngr;
class RegistrationMngr;
class SFXManager;
class UpdateAPIManager;

namespace scenes {

// The "Sound" object under `managers`: the sound manager with its clips and the music, effect and voice
// sources, and the voice-over on the voice source, with the music lowered while it speaks.
SFXManager& BuildSound(engine::GameObject& managers);
// The game screen's own source and its click, score-notification and end-of-session sounds.
void GiveScreenSounds(GameUIMngr& screen);
// The in-game music button in the game screen's header (shown once in a room) and the registration view's one.
void BuildMusicButtons(SFXManager& sound, engine::GameObject& gameHeader, engine::GameObject& registrationCanvas);
// The tutorial panel over `canvas`, its "Tutorial" button on the registration canvas, and its manager
// handed to the registration manager.
void BuildTutorialPanel(engine::GameObject& canvas, engine::GameObject& registrationCanvas, RegistrationMngr& registration,
                        UpdateAPIManager& content);

}  // namespace scenes
