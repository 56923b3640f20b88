#pragma once
// The engine's main loop. Each frame runs in a fixed order: scene load, input, physics steps,
// per-frame callbacks, delayed calls and routines, late callbacks, drawing, end-of-frame routines,
// pending destroys. Frames are stepped by a real clock in the game and by hand in tests.
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "platform/engine/InvokeScheduler.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"

namespace engine {

class MainLoop {
public:
    MainLoop();   // becomes the current loop
    ~MainLoop();  // destroys every object, then stops being current
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    static MainLoop& Current();
    static bool HasCurrent();

    TimeState& time() { return time_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }

    // Hooks of the platform layers, in frame order.
    ListenerList<void()> onInput;
    ListenerList<void()> onPhysicsStep;
    ListenerList<void()> onUpdate;
    ListenerList<void()> onDraw;

    // One frame, `unscaledSeconds` after the previous one; `draw` false leaves out the drawing hooks
    // (a frame that no one will see).
    void Step(double unscaledSeconds, bool draw = true);
    // Virtual clock: steps frames of `frameSeconds` until `seconds` have passed.
    void Advance(double seconds, double frameSeconds = 1.0 / 60.0);
    // Real clock: steps frames until Quit(), `speed` times as fast as the wall clock. Each wall-clock
    // frame (1 / (framesPerSecond × speed) s) is one game frame of all the time since the last; at a
    // raised speed one that fell behind is split into up to `speed` (at most 8) equal frames. A frame
    // is drawn once 1 / framesPerSecond s of wall-clock time have passed since the last drawn one, and
    // only the last game frame of a wall-clock frame is drawn.
    void Run(double speed = 1.0, int framesPerSecond = 60, WallClock& clock = WallClock::Steady());

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // While any scope is open, added components wake only when the last scope closes, after the
    // builder has set their fields (as a scene file would before the engine wakes its objects).
    class AwakeDeferral {
    public:
        AwakeDeferral();
        ~AwakeDeferral();
        AwakeDeferral(const AwakeDeferral&) = delete;
        AwakeDeferral& operator=(const AwakeDeferral&) = delete;
    };

    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

private:
    friend class Component;
    friend class GameObject;
    friend void Destroy(GameObject*, float);
    friend void Destroy(Component*, float);

    void Register(Component& component);
    void Unregister(Component& component);
    void Attached(Component& component);
    void QueueStart(Component& component) { pendingStart_.push_back(&component); }
    void QueueDestroy(std::variant<Ref<GameObject>, Ref<Component>> target, float delay);
    void RunPendingStarts();
    void RunPhysicsSteps();
    template <class Call> void ForEachRunning(Call call);
    void RunPendingDestroys();
    void QuitApplication();

    TimeState time_;
    RoutineScheduler routines_{time_};
    InvokeScheduler invokes_{time_};
    std::unique_ptr<SceneManager> scenes_;
    std::vector<Component*> registry_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> pendingAwake_;
    int awakeDeferrals_ = 0;
    struct PendingDestroy {
        std::variant<Ref<GameObject>, Ref<Component>> target;
        double due;
    };
    std::vector<PendingDestroy> pendingDestroys_;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
    MainLoop* previous_ = nullptr;
};

template <class T>
T* MainLoop::FindObjectOfType(bool includeInactive) const {
    for (Component* c : registry_)
        if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyed() && (includeInactive || c->isActiveAndEnabled()))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> MainLoop::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (Component* c : registry_)
        if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyed() && (includeInactive || c->isActiveAndEnabled()))
            found.push_back(t);
    return found;
}

template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return MainLoop::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
