#pragma once
// Lowers the music by 6 dB while a voice-over clip is spoken, so the voice stays clear above it. A volume
// that someone else changed meanwhile (a new track) is left as it is when the voice ends.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/media/AudioSource.h"

class VoiceOverDucking : public engine::Component {
public:
    engine::Ref<media::AudioSource> music;  // scene data
    float duckedScale = 0.5f;

    void Awake() override;

private:
    void VoiceStarted();
    void VoiceFinished();

    int speaking_ = 0;  // clips started and not yet finished
    float restoreTo_ = 1;
    float duckedTo_ = 1;
};
