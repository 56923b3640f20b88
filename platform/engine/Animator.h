#pragma once
// Plays a timed animation clip whenever it is enabled; the clip's end event calls `onClipEnd`.
#include <functional>

#include "platform/engine/Component.h"

namespace engine {

class Animator : public Component {
public:
    float clipLength = 1;              // seconds of game time
    std::function<void()> onClipEnd;   // the clip's end event, set by the scene

    void OnEnable() override;
    void Update() override;
    bool IsPlaying() const { return playing_; }
    float NormalizedTime() const { return clipLength > 0 ? elapsed_ / clipLength : 1; }

private:
    float elapsed_ = 0;
    bool playing_ = false;
};

}  // namespace engine
