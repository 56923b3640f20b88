#pragma once
// One animated property of a target: from the value it has when the tween starts playing (after its
// delay) to an end value, over a duration, eased, repeated in loops. The main loop's tween pass
// (Tweens) advances it each frame, on scaled time unless asked otherwise. A tween whose target is
// destroyed stops without calling back. Setters return the handle, so they chain:
//     ui::DoScale(mark, {0.7f, 0.7f, 1}, 0.5f)->SetLoops(3, ui::LoopType::Yoyo)->OnComplete(next);
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Object.h"
#include "platform/ui/Ease.h"
#include "platform/ui/TweenFactories.h"

namespace engine {
class GameObject;
struct TimeState;
}  // namespace engine

namespace ui {

// Restart: every loop runs from the start value again. Yoyo: every loop runs the previous one backwards.
enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    // Sets the property for an eased progress: 0 is the start value, 1 the end value.
    using Setter = std::function<void(float progress)>;
    // Reads the start value and returns the setter that animates from it.
    using Begin = std::function<Setter()>;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    std::shared_ptr<Tween> SetEase(Ease ease);
    // `count` loops in all; -1 loops forever.
    std::shared_ptr<Tween> SetLoops(int count, LoopType type = LoopType::Restart);
    std::shared_ptr<Tween> SetDelay(float seconds);
    // Advances on unscaled time, so a paused or slowed game does not hold the tween back.
    std::shared_ptr<Tween> SetUnscaledTime(bool unscaled = true);
    // Called once, after the last loop has ended.
    std::shared_ptr<Tween> OnComplete(std::function<void()> callback);

    // Stops the tween where it is; with `complete`, first sets the value it ends on and calls back.
    void Kill(bool complete = false);

private:
    friend class Tweens;

    // `target` is what the setter writes to (the object or one of its components); `owner` is the
    // object whose tweens Tweens::KillAll kills.
    Tween(engine::Object& target, engine::GameObject& owner, float seconds, Begin begin);

    void Advance(const engine::TimeState& time);
    void BeginIfNeeded();
    void Finish(int64_t lastLoop);
    void Stop();
    void SetAt(int64_t loop, double loopProgress);
    int64_t LoopAt(double playedSeconds) const;
    int64_t LastLoop(double playedSeconds) const;
    bool finished() const { return finished_; }

    engine::Ref<engine::Object> target_;
    engine::Ref<engine::GameObject> owner_;
    double duration_;
    double delay_ = 0;
    double elapsed_ = 0;  // since the tween was made, delay included
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;       // -1: forever
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool finished_ = false;
    Begin begin_;
    Setter setter_;       // set once the tween has begun
    std::function<void()> onComplete_;
};

}  // namespace ui
