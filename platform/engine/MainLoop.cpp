/*
 * Drives the game frame by frame and keeps the registry of components that the per-frame passes
 * walk. A component enters through Attached, wakes at once or when the last deferral scope closes,
 * and takes part in the passes once RunPendingStarts has started it and while it stays enabled.
 * Step fixes the order of work within a frame, while Advance and Run only decide how many frames
 * to step and how long each one is. Objects queued for destruction stay in place until the end of
 * the frame, so that callbacks earlier in it do not lose them midway.
 */
#include "platform/engine/MainLoop.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {
MainLoop* current = nullptr;
}

MainLoop::MainLoop() : scenes_(std::make_unique<SceneManager>()) {
    // Loops nest like a stack: the newest is current and hands back to the one before it, so they
    // must be destroyed in reverse order of creation.
    previous_ = current;
    current = this;
    Input::Reset();
}

MainLoop::~MainLoop() {
    scenes_.reset();  // tears every object down while this loop is still current
    current = previous_;
}

MainLoop& MainLoop::Current() {
    if (!current) {
        Log::Error("No main loop is running");
        std::abort();
    }
    return *current;
}

bool MainLoop::HasCurrent() { return current != nullptr; }

MainLoop::AwakeDeferral::AwakeDeferral() { ++Current().awakeDeferrals_; }

MainLoop::AwakeDeferral::~AwakeDeferral() {
    MainLoop& loop = Current();
    if (--loop.awakeDeferrals_ > 0) return;
    // The list is moved out first because an Awake may open a scope of its own and add to
    // pendingAwake_ during this walk.
    auto pending = std::move(loop.pendingAwake_);
    loop.pendingAwake_.clear();
    for (auto& ref : pending)
        if (Component* c = ref.get(); c && !c->awoken_ && !c->destroyed_ && c->gameObject().activeInHierarchy())
            c->RunAwake();
}

void MainLoop::Register(Component& component) {
    component.registryIndex_ = registry_.size();
    registry_.push_back(&component);
}

void MainLoop::Unregister(Component& component) {
    // The identity check matters because registryIndex_ is 0 until registration, a slot that may
    // belong to another component. The slot is emptied rather than erased so that passes under way
    // keep their positions.
    if (component.registryIndex_ < registry_.size() && registry_[component.registryIndex_] == &component)
        registry_[component.registryIndex_] = nullptr;
}

void MainLoop::Attached(Component& component) {
    Register(component);
    if (awakeDeferrals_ > 0)
        pendingAwake_.push_back(&component);
    else if (component.gameObject().activeInHierarchy())
        component.RunAwake();
}

void MainLoop::QueueDestroy(std::variant<Ref<GameObject>, Ref<Component>> target, float delay) {
    // Without a delay the due time is -1, so the next pass takes it. A delay of 2 at game time 10
    // is due at 12, and takes longer in real time when timeScale is below 1.
    pendingDestroys_.push_back({std::move(target), delay > 0 ? time_.time + delay : -1.0});
}

template <class Call>
void MainLoop::ForEachRunning(Call call) {
    // The count is fixed up front, so components registered during the pass wait for the next one.
    // Indexing, unlike iterators, survives growth of the registry.
    const size_t count = registry_.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = registry_[i]; c && c->started_ && c->enabledNow_) call(*c);
}

void MainLoop::RunPendingStarts() {
    // Start may add components whose Start then runs in the same pass.
    while (!pendingStart_.empty()) {
        auto pending = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : pending)
            if (Component* c = ref.get(); c && !c->started_ && c->enabledNow_) {
                // Set before the call, so a second queue entry for the same component is skipped.
                c->started_ = true;
                c->Start();
            }
    }
}

void MainLoop::RunPhysicsSteps() {
    const double frameTime = time_.time;
    const double frameDelta = time_.deltaTime;
    time_.inPhysicsStep = true;
    // Steps catch up with the frame's time and the remainder carries over: with fixedTime 1.00, a
    // step of 0.02 and frame time 1.05, steps run at 1.02 and 1.04. The small tolerance keeps
    // rounding from postponing a step that falls exactly on the frame's time.
    while (time_.fixedTime + time_.fixedDeltaTime <= frameTime + 1e-9) {
        time_.fixedTime += time_.fixedDeltaTime;
        // Callbacks in a step read the step's own time and delta; the frame's values return after
        // the loop.
        time_.time = time_.fixedTime;
        time_.deltaTime = time_.fixedDeltaTime;
        ForEachRunning([](Component& c) { c.FixedUpdate(); });
        onPhysicsStep.Raise();
        routines_.ResumePhysicsStepPass();
        RunPendingStarts();
    }
    time_.inPhysicsStep = false;
    time_.time = frameTime;
    time_.deltaTime = frameDelta;
}

void MainLoop::RunPendingDestroys() {
    // Destroying may queue further destroys; those due now run in the same frame.
    for (int round = 0; round < 16; ++round) {
        // Due entries leave the queue before any teardown, since teardown callbacks may add to it.
        // Whatever is still queued after 16 rounds waits for the next frame.
        std::vector<PendingDestroy> due;
        std::erase_if(pendingDestroys_, [&](PendingDestroy& p) {
            if (p.due > time_.time) return false;
            due.push_back(std::move(p));
            return true;
        });
        if (due.empty()) return;
        for (auto& p : due) {
            if (auto* ref = std::get_if<Ref<GameObject>>(&p.target)) {
                GameObject* object = ref->get();
                // Empty when an earlier entry already destroyed the object, for instance along
                // with its parent.
                if (!object) continue;
                object->MarkDestroyed();
                object->TearDown();
                auto& siblings = object->Siblings();
                std::erase_if(siblings, [&](const auto& sibling) { return sibling.get() == object; });
            } else if (Component* c = std::get<Ref<Component>>(p.target).get()) {
                c->RunDestroy();
                GameObject& owner = c->gameObject();
                for (size_t i = 0; i < owner.components_.size(); ++i)
                    if (owner.components_[i].get() == c) {
                        owner.components_.erase(owner.components_.begin() + static_cast<long>(i));
                        // cloners_ runs parallel to components_, so both lose the same index.
                        owner.cloners_.erase(owner.cloners_.begin() + static_cast<long>(i));
                        break;
                    }
            }
        }
    }
}

void MainLoop::QuitApplication() {
    quitDelivered_ = true;
    Log::Info("Application quit");
    for (size_t i = 0; i < registry_.size(); ++i)
        if (Component* c = registry_[i]; c && c->awoken_ && !c->tornDown_) c->OnApplicationQuit();
}

void MainLoop::Step(double unscaledSeconds, bool draw) {
    if (quitDelivered_) return;
    ++time_.frameCount;
    scenes_->ApplyPendingLoad();
    onInput.Raise();

    time_.realtimeSinceStartup += unscaledSeconds;
    // Only realtimeSinceStartup takes the full time. A 0.5 s frame with a maximum of 0.1 and
    // timeScale 0.5 gives unscaledDeltaTime 0.1 and deltaTime 0.05.
    const double dt = std::clamp(unscaledSeconds, 0.0, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;

    RunPendingStarts();
    RunPhysicsSteps();
    ForEachRunning([](Component& c) { c.Update(); });
    onUpdate.Raise();
    invokes_.RunDue();
    routines_.ResumeFramePass();
    ForEachRunning([](Component& c) { c.LateUpdate(); });
    if (draw) onDraw.Raise();
    routines_.ResumeEndOfFramePass();
    RunPendingDestroys();

    // Emptied slots are dropped only here, after the frame's passes, and the indexes are
    // renumbered to match for Unregister.
    std::erase(registry_, nullptr);
    for (size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = i;
    if (quitRequested_) QuitApplication();
}

void MainLoop::Advance(double seconds, double frameSeconds) {
    // The last frame is shortened to fit: 0.05 s in frames of 0.02 gives 0.02, 0.02 and 0.01.
    // frameSeconds must be above zero for the loop to progress.
    for (double passed = 0; passed + 1e-9 < seconds && !quitDelivered_; passed += frameSeconds)
        Step(std::min(frameSeconds, seconds - passed));
}

void MainLoop::Run(double speed, int framesPerSecond, WallClock& clock) {
    const double frameSeconds = 1.0 / std::max(1, framesPerSecond);
    // At speed 4 and 60 frames per second the loop wakes every 1/240 s; the 0.1 s cap keeps very
    // low speeds from sleeping long.
    const double wallFrame = std::min(frameSeconds / std::max(speed, 1e-3), 0.1);
    // At a raised speed a wall-clock frame that fell behind is split so that no game frame runs long.
    const long maxSteps = std::clamp(std::lround(std::ceil(speed)), 1L, 8L);
    double last = clock.Now();
    // Set one frame back so that the first frame is drawn.
    double lastDrawn = last - frameSeconds;
    while (!quitDelivered_) {
        const double now = clock.Now();
        // At speed 4 and 60 frames per second, a wake-up 1/60 s after the last yields 4/60 s of
        // game time, split into four steps of 1/60 s.
        const double gameSeconds = (now - last) * speed;
        last = now;
        // All the time since the last frame goes into this one: none is left over for a second frame.
        const int steps = static_cast<int>(std::clamp(std::lround(gameSeconds / frameSeconds), 1L, maxSteps));
        // A frame is drawn once a wall-clock frame has passed since the last drawn one (a millisecond
        // early is on time).
        const bool draw = now - lastDrawn >= frameSeconds - 1e-3;
        if (draw) lastDrawn = now;
        for (int i = 0; i < steps && !quitDelivered_; ++i) Step(gameSeconds / steps, draw && i + 1 == steps);
        clock.SleepUntil(now + wallFrame);
    }
}

}  // namespace engine
