#include "platform/ui/Tween.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace ui {
namespace {
// Frames of a virtual clock add up to a loop's end only within rounding; this much short still counts.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

Tween::Tween(engine::Object& target, engine::GameObject& owner, float seconds, Begin begin)
    : target_(&target), owner_(&owner), duration_(std::max(seconds, 0.0f)), begin_(std::move(begin)) {}

std::shared_ptr<Tween> Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetLoops(int count, LoopType type) {
    loops_ = count < 0 ? -1 : std::max(count, 1);
    loopType_ = type;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetDelay(float seconds) {
    delay_ = std::max(seconds, 0.0f);
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetUnscaledTime(bool unscaled) {
    unscaled_ = unscaled;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return shared_from_this();
}

void Tween::Kill(bool complete) {
    if (finished_) return;
    if (!complete || !target_) {
        Stop();
        return;
    }
    BeginIfNeeded();
    Finish(LastLoop(elapsed_ - delay_));
}

void Tween::Advance(const engine::TimeState& time) {
    if (finished_) return;
    if (!target_) {
        Stop();
        return;
    }
    elapsed_ += unscaled_ ? time.unscaledDeltaTime : time.deltaTime;
    const double played = elapsed_ - delay_;
    if (played + kTimeEpsilon < 0) return;
    BeginIfNeeded();
    // A tween without duration ends at once, even one that loops forever.
    if (duration_ <= 0 || (loops_ > 0 && played + kTimeEpsilon >= duration_ * loops_)) {
        Finish(LastLoop(played));
        return;
    }
    const int64_t loop = LoopAt(played);
    SetAt(loop, played / duration_ - static_cast<double>(loop));
}

void Tween::BeginIfNeeded() {
    if (!setter_) setter_ = begin_();
}

void Tween::Finish(int64_t lastLoop) {
    SetAt(lastLoop, 1);
    finished_ = true;
    // Taken out first: the callback may hold this tween's handle, and may start or kill tweens.
    auto onComplete = std::move(onComplete_);
    onComplete_ = nullptr;
    if (onComplete) onComplete();
}

void Tween::Stop() {
    finished_ = true;
    onComplete_ = nullptr;  // releases what the callback holds, this tween's handle among them
}

void Tween::SetAt(int64_t loop, double loopProgress) {
    const double t = std::clamp(loopProgress, 0.0, 1.0);
    const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    setter_(EaseProgress(ease_, static_cast<float>(backwards ? 1 - t : t)));
}

int64_t Tween::LoopAt(double playedSeconds) const {
    return duration_ > 0 ? static_cast<int64_t>(std::max(playedSeconds, 0.0) / duration_) : 0;
}

int64_t Tween::LastLoop(double playedSeconds) const {
    return loops_ > 0 ? loops_ - 1 : LoopAt(playedSeconds);
}

}  // namespace ui
