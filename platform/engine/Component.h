#pragma once
// A behaviour attached to a game object, with the engine's lifecycle callbacks, its own routines and
// its table of methods that can be called later by name.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class GameObject;
struct RoutineState;

class Component : public Object {
public:
    Component() = default;
    // A copy (a cloned template) keeps the fields and the enabled flag, and starts its own life.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    ~Component() override;

    // Lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    GameObject& gameObject() const { return *gameObject_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // The first live component of type T on this component's object.
    template <class T> T* GetComponent() const {
        for (Component* c : ComponentsOfObject())
            if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyed()) return t;
        return nullptr;
    }

    // Routines: started synchronously up to the first wait; stopped when this component is
    // disabled or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle) { handle.Stop(); }
    void StopAllCoroutines();

    // Named methods, for delayed and repeated calls by name (registered in Awake).
    void Method(const std::string& name, std::function<void()> body);
    bool CallMethod(const std::string& name);
    void Invoke(const std::string& name, float delaySeconds);
    void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

    // Runs when this component is destroyed: subscriptions that end with their component.
    void AddCleanup(std::function<void()> cleanup);

private:
    friend class GameObject;
    std::vector<Component*> ComponentsOfObject() const;
    friend class MainLoop;
    friend void Destroy(Component*, float);

    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunDestroy();
    bool WantsEnable() const;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNow_ = false;      // OnEnable delivered, OnDisable not yet
    bool destroyed_ = false;       // destroy requested
    bool tornDown_ = false;        // OnDestroy delivered
    size_t registryIndex_ = 0;     // place in the main loop's list of components
    std::vector<std::weak_ptr<RoutineState>> routines_;
    std::unordered_map<std::string, std::function<void()>> methods_;
    std::vector<std::function<void()>> cleanups_;
};

}  // namespace engine
