#pragma once
// The seven voice-over clip lists of one language, on the object made from a voice-over bundle.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/media/AudioClip.h"

using VoiceClipList = std::vector<std::shared_ptr<media::AudioClip>>;

struct VoiceClipLists {
    VoiceClipList correctAnswerVoices, wrongAnswerVoices, scorredPerfectVoices, scorredOkayVoices, scorredBadlyVoices,
        correctAnswerAfterSeveralWrongVoices, startGameVoices;
};

class VoicesHolder : public engine::Component, public VoiceClipLists {
public:
    static engine::Ref<VoicesHolder> Instance;  // the holder made last
    void Awake() override;
};
