#pragma once
// The tween pass of one main loop: advances its tweens once a frame on the loop's update hook. It is
// made with the first tween started under a loop and dies with that loop. Tweens started or killed
// during the pass (from a completion callback) are handled safely: a new one takes its first step
// in the next frame, a killed one takes no further step.
#include <memory>
#include <vector>

#include "platform/ui/Tween.h"

namespace ui {

class Tweens {
public:
    // Makes a tween of a property of `target` (the object `owner` or one of its components) and plays it.
    static std::shared_ptr<Tween> Start(engine::Object& target, engine::GameObject& owner, float seconds,
                                        Tween::Begin begin);
    // Kills, without completing them, the tweens of `object` and of its components.
    static void KillAll(engine::GameObject& object);

private:
    static Tweens* OfCurrentLoop(bool create);
    void Update(const engine::TimeState& time);

    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace ui
