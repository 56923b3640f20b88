/*
 * Counts game time from each enabling and stops playing before it calls onClipEnd, so a restart
 * from inside the handler holds.
 */
#include "platform/engine/Animator.h"

#include "platform/engine/Time.h"

namespace engine {

void Animator::OnEnable() {
    elapsed_ = 0;
    playing_ = true;
}

void Animator::Update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    if (elapsed_ < clipLength) return;
    playing_ = false;
    if (onClipEnd) onClipEnd();
}

}  // namespace engine
