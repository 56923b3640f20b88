#include "platform/ui/Tweens.h"

#include <utility>

#include "platform/engine/MainLoop.h"

namespace ui {
namespace {
// Each live main loop with its pass. The loop's update hook owns the pass, so an entry expires with
// its loop, and a later loop made at the same address gets a pass of its own.
std::vector<std::pair<const engine::MainLoop*, std::weak_ptr<Tweens>>>& PassesByLoop() {
    static std::vector<std::pair<const engine::MainLoop*, std::weak_ptr<Tweens>>> passes;
    return passes;
}
}  // namespace

std::shared_ptr<Tween> Tweens::Start(engine::Object& target, engine::GameObject& owner, float seconds,
                                     Tween::Begin begin) {
    std::shared_ptr<Tween> tween(new Tween(target, owner, seconds, std::move(begin)));
    OfCurrentLoop(true)->tweens_.push_back(tween);
    return tween;
}

void Tweens::KillAll(engine::GameObject& object) {
    if (Tweens* pass = OfCurrentLoop(false))
        for (const auto& tween : pass->tweens_)
            if (tween->owner_ == &object) tween->Kill();
}

Tweens* Tweens::OfCurrentLoop(bool create) {
    engine::MainLoop& loop = engine::MainLoop::Current();
    auto& passes = PassesByLoop();
    std::erase_if(passes, [](const auto& entry) { return entry.second.expired(); });
    for (const auto& [owner, pass] : passes)
        if (owner == &loop) return pass.lock().get();
    if (!create) return nullptr;
    auto pass = std::make_shared<Tweens>();
    loop.onUpdate.Add([pass, &loop] { pass->Update(loop.time()); });
    passes.emplace_back(&loop, pass);
    return pass.get();
}

void Tweens::Update(const engine::TimeState& time) {
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy: a callback may start tweens, and the list may move while this one runs.
        const std::shared_ptr<Tween> tween = tweens_[i];
        tween->Advance(time);
    }
    std::erase_if(tweens_, [](const auto& tween) { return tween->finished(); });
}

}  // namespace ui
