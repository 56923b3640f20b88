/*
 * Takes a component through its life, with flags that keep a step from running twice. RunAwake
 * leads to RunEnable, which queues the first start with the main loop; RunDisable stops the
 * coroutines, and RunDestroy also drops the timed calls, cleanups and named methods. Coroutines
 * and timed calls live in the main loop's schedulers: the component keeps weak references to the
 * former and a table of bodies by name for CallMethod.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"

namespace engine {

Component::~Component() {
    // Virtual calls made from here no longer reach the derived class; what this still does is stop
    // the routines and timed calls, run the cleanups and unregister.
    if (!tornDown_ && awoken_) RunDestroy();
}

std::vector<Component*> Component::ComponentsOfObject() const {
    std::vector<Component*> all;
    if (!gameObject_) return all;
    for (const auto& c : gameObject_->components()) all.push_back(c.get());
    return all;
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Before waking, only the flag is stored; RunAwake reads it later through WantsEnable.
    if (!awoken_ || destroyed_ || !gameObject_->activeInHierarchy()) return;
    if (enabled)
        RunEnable();
    else
        RunDisable();
}

bool Component::isActiveAndEnabled() const { return enabledNow_; }

bool Component::WantsEnable() const { return enabled_ && !destroyed_ && gameObject_->activeInHierarchy(); }

void Component::RunAwake() {
    if (awoken_) return;
    // Set before Awake runs, so SetEnabled called inside it acts at once; RunEnable then ignores
    // the second request below.
    awoken_ = true;
    Awake();
    if (WantsEnable()) RunEnable();
}

void Component::RunEnable() {
    if (enabledNow_) return;
    enabledNow_ = true;
    OnEnable();
    if (!started_) MainLoop::Current().QueueStart(*this);
}

void Component::RunDisable() {
    if (!enabledNow_) return;
    enabledNow_ = false;
    OnDisable();
    // Comes after OnDisable so that a coroutine started in there is stopped too.
    StopAllCoroutines();
}

void Component::RunDestroy() {
    if (tornDown_) return;
    tornDown_ = true;
    // Set before the callbacks, so StartCoroutine and Invoke refuse new work asked for by
    // OnDisable or OnDestroy.
    destroyed_ = true;
    RunDisable();
    if (awoken_) OnDestroy();
    // RunDisable returns early for a component that was not enabled, yet such a component may have
    // coroutines if its object is active.
    StopAllCoroutines();
    CancelInvoke();
    // The list is moved out before it is walked; a cleanup added by another cleanup runs at once,
    // because tornDown_ is set.
    auto cleanups = std::move(cleanups_);
    for (auto& cleanup : cleanups) cleanup();
    methods_.clear();
    if (MainLoop::HasCurrent()) MainLoop::Current().Unregister(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Routine not started: ", gameObject_ ? gameObject_->name : name, " is inactive or destroyed");
        return {};
    }
    // Finished routines leave expired references behind; clearing them at each start keeps the
    // list from growing.
    std::erase_if(routines_, [](const auto& weak) { return weak.expired(); });
    auto& scheduler = MainLoop::Current().routines();
    auto state = scheduler.Adopt(this, std::move(routine));
    if (!state) return {};
    routines_.push_back(state);  // listed before it runs, so it can stop itself
    scheduler.Begin(*state);
    return RoutineHandle(state);
}

void Component::StopAllCoroutines() {
    // The loop walks a local list, so routines_ may change while routines are being stopped.
    auto routines = std::move(routines_);
    routines_.clear();
    for (auto& weak : routines)
        if (auto state = weak.lock()) state->scheduler->Stop(*state);
}

void Component::Method(const std::string& methodName, std::function<void()> body) {
    methods_[methodName] = std::move(body);
}

bool Component::CallMethod(const std::string& methodName) {
    auto it = methods_.find(methodName);
    if (it == methods_.end()) {
        Log::Error("Trying to Invoke method: ", name, ".", methodName, " couldn't be called.");
        return false;
    }
    auto body = it->second;  // the method may replace itself while it runs
    body();
    return true;
}

void Component::Invoke(const std::string& methodName, float delaySeconds) {
    if (destroyed_) return;
    // The -1 stands for a single call; InvokeRepeating refuses periods of zero or less, so the two
    // cannot be mixed up.
    MainLoop::Current().invokes().Schedule(*this, methodName, delaySeconds, -1);
}

void Component::InvokeRepeating(const std::string& methodName, float delaySeconds, float repeatSeconds) {
    if (destroyed_) return;
    if (repeatSeconds <= 0) {
        Log::Error("InvokeRepeating of ", methodName, " needs a positive repeat rate");
        return;
    }
    MainLoop::Current().invokes().Schedule(*this, methodName, delaySeconds, repeatSeconds);
}

void Component::CancelInvoke() {
    // A null name means every timed call of this component. The check is needed because RunDestroy
    // can come here when no main loop is left.
    if (MainLoop::HasCurrent()) MainLoop::Current().invokes().Cancel(*this, nullptr);
}

void Component::CancelInvoke(const std::string& methodName) {
    MainLoop::Current().invokes().Cancel(*this, &methodName);
}

bool Component::IsInvoking() const { return MainLoop::Current().invokes().IsScheduled(*this, nullptr); }

bool Component::IsInvoking(const std::string& methodName) const {
    return MainLoop::Current().invokes().IsScheduled(*this, &methodName);
}

void Component::AddCleanup(std::function<void()> cleanup) {
    if (tornDown_) {
        // Teardown has already taken the list, so a cleanup stored now would not be run by it.
        cleanup();
        return;
    }
    cleanups_.push_back(std::move(cleanup));
}

}  // namespace engine
