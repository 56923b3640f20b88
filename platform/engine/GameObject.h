#pragma once
// A node of a scene: a name, an active flag, a parent and ordered children, a rectangle on the
// interface plane, and the components that give it behaviour.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"

namespace engine {

class Scene;
using ComponentCloner = std::unique_ptr<Component> (*)(const Component&);

class GameObject : public Object {
public:
    // Creates a root object in the active scene, or a child of `parent`.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Finds an active object by name or by a "Root/Child/Grandchild" path in the loaded scenes.
    static GameObject* Find(std::string_view nameOrPath);
    ~GameObject() override;

    RectTransform rect;
    std::string tag;  // a mark the scene gives an object for code that looks for it

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    // Moves this object under another parent (nullptr: a root of its scene), as the last child.
    void SetParent(GameObject* parent);
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }
    // A direct child by name, or a descendant by a "Child/Grandchild" path; inactive ones too.
    GameObject* FindChild(std::string_view nameOrPath) const;
    std::string Path() const;
    bool IsDestroyed() const { return destroyed_; }

    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class MainLoop;
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    friend GameObject* Instantiate(const GameObject&, GameObject*);
    friend void Destroy(GameObject*, float);
    friend void Destroy(Component*, float);

    GameObject(std::string name, Scene* scene, GameObject* parent);
    Component* Attach(std::unique_ptr<Component> component, ComponentCloner cloner);
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    void PropagateActive(bool wasActive);
    void MarkDestroyed();
    void TearDown();
    static GameObject* CloneTree(const GameObject& original, GameObject* parent, std::string name);
    void SetScene(Scene* scene);

    bool activeSelf_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<ComponentCloner> cloners_;
};

// Copies a template with its children and components (components that can be copied) under
// `parent`, or as a root of the active scene. The copies wake as new components.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
// Destroys an object or a component at the end of the frame, or once `delaySeconds` have passed.
void Destroy(GameObject* object, float delaySeconds = 0);
void Destroy(Component* component, float delaySeconds = 0);
// Keeps a root object (and its children) when another scene is loaded.
void DontDestroyOnLoad(GameObject* object);

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentCloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>)
        cloner = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...), cloner));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) found.push_back(t);
    for (const auto& child : children_) {
        auto more = child->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

}  // namespace engine
