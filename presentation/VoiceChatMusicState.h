#pragma once
// The event by which the room's voice chat tells the sound manager that its microphone or speaker is
// open (false: lower the other sounds) or that both are closed again (true).
#include "platform/engine/Event.h"

struct VoiceChatMusicState {
    using BackgroundMusicStateChange = void(bool status);
    static engine::Event<BackgroundMusicStateChange> changeBackgroundMusicState;
};
