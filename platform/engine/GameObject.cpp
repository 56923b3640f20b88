/*
 * Builds and edits the tree of game objects and passes its changes on to their components. A
 * parent's child list or a scene's root list owns each object, so creating, moving and destroying
 * are edits of those lists, reached through Siblings. Attaching a component or changing the
 * effective active flag leads to waking, enabling or disabling, either at once or after the
 * outermost AwakeDeferral ends. Destroy only marks and queues; the main loop later calls TearDown
 * and erases the owning pointer.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/Scene.h"

namespace engine {
namespace {

// Empty parts are dropped: "/Menu//Play/" gives "Menu" and "Play", and "/" gives nothing. The
// parts are views into the argument, so they must not outlive its text.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        if (slash != 0) parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// Searches depth first, so a match deep under the first object wins over a later sibling. Skipping
// an inactive or destroyed object skips its whole subtree.
GameObject* FindByName(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view name) {
    for (const auto& object : objects) {
        if (!object->activeInHierarchy() || object->IsDestroyed()) continue;
        if (object->name == name) return object.get();
        if (auto* found = FindByName(object->children(), name)) return found;
    }
    return nullptr;
}

// Handles to a list's items, for callbacks that may change the list while it is walked.
template <class T>
std::vector<Ref<T>> RefsOf(const std::vector<std::unique_ptr<T>>& items) {
    std::vector<Ref<T>> refs;
    refs.reserve(items.size());
    for (const auto& item : items) refs.emplace_back(item.get());
    return refs;
}

}  // namespace

GameObject::GameObject(std::string name, Scene* scene, GameObject* parent)
    : Object(std::move(name)), parent_(parent), scene_(scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Scene* scene = parent ? parent->scene_ : &MainLoop::Current().scenes().activeScene();
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene, parent));
    GameObject* raw = object.get();
    (parent ? parent->children_ : scene->roots_).push_back(std::move(object));
    return raw;
}

// The active scene is searched before the kept one. A name without a slash can match at any depth,
// while a path must begin at a root.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    auto& scenes = MainLoop::Current().scenes();
    const Scene* searched[] = {&scenes.activeScene(), &scenes.keptScene()};
    if (nameOrPath.find('/') == std::string_view::npos) {
        for (const Scene* scene : searched)
            if (auto* found = FindByName(scene->roots(), nameOrPath)) return found;
        return nullptr;
    }
    const auto parts = SplitPath(nameOrPath);
    // A path made only of slashes has no parts, and parts.front() below needs at least one.
    if (parts.empty()) return nullptr;
    for (const Scene* scene : searched)
        for (const auto& root : scene->roots()) {
            if (root->name != parts.front() || root->destroyed_) continue;
            GameObject* at = root.get();
            for (size_t i = 1; at && i < parts.size(); ++i) {
                GameObject* next = nullptr;
                for (const auto& child : at->children_)
                    if (child->name == parts[i] && !child->destroyed_) next = child.get();
                at = next;
            }
            // Inactive nodes are passed on the way down; this one test of the end node covers its
            // ancestors too. On failure the search goes on to the next root of the same name.
            if (at && at->activeInHierarchy()) return at;
        }
    return nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* at = this; at; at = at->parent_)
        if (!at->activeSelf_) return false;
    return true;
}

// Components hear of a change only if the effective state flips. Activating a child of an inactive
// parent just stores the flag: the state was false and stays false, and the child wakes when the
// parent is activated.
void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    if (activeInHierarchy() != was) PropagateActive(!was);
}

void GameObject::PropagateActive(bool nowActive) {
    const bool deferred = MainLoop::Current().awakeDeferrals_ > 0;
    // The callbacks below may add or destroy components and children, so both loops walk handles
    // and test each one before use.
    for (auto& ref : RefsOf(components_)) {
        Component* c = ref.get();
        if (!c || c->tornDown_) continue;
        if (!nowActive)
            c->RunDisable();
        else if (!c->awoken_) {
            // Under a deferral the component stays asleep here, and the end of the outermost
            // deferral wakes it.
            if (!deferred) c->RunAwake();
        } else if (c->WantsEnable())
            c->RunEnable();
    }
    for (auto& child : RefsOf(children_))
        if (child && child->activeSelf_) child->PropagateActive(nowActive);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
    return parent_ ? parent_->children_ : scene_->roots_;
}

// A null parent makes the object a root of the active scene. The walk up from the new parent
// refuses a move that would close a loop, which would leave activeInHierarchy and Path without an
// end.
void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_) return;
    for (GameObject* at = parent; at; at = at->parent_)
        if (at == this) {
            Log::Error("Cannot move ", name, " under its own descendant ", parent->name);
            return;
        }
    const bool was = activeInHierarchy();
    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase; erasing the filled pointer would delete this object
    // in the middle of its own method.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    // Siblings reads parent_ and scene_, so both must be updated before the next line can find the
    // new list.
    SetScene(parent ? parent->scene_ : &MainLoop::Current().scenes().activeScene());
    Siblings().push_back(std::move(self));
    if (activeInHierarchy() != was) PropagateActive(!was);
}

void GameObject::SetScene(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetScene(scene);
}

GameObject* GameObject::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = Siblings();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

// Rotation moves one entry and keeps the order of the others. In A B C D, moving A to index 2
// gives B C A D, and moving D to index 1 gives A D B C. An index out of range is clamped, so 99
// means the last place here.
void GameObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < to)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    else if (from > to)
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
}

GameObject* GameObject::FindChild(std::string_view nameOrPath) const {
    const GameObject* at = this;
    for (std::string_view part : SplitPath(nameOrPath)) {
        const GameObject* next = nullptr;
        for (const auto& child : at->children_)
            if (child->name == part && !child->destroyed_) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    // A path without parts leaves the walk where it began, which counts as not found.
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

// cloners_ runs parallel to components_: the same index in both belongs to the same component, and
// a null cloner marks a type that cannot be copied. Any removal must erase from both lists.
Component* GameObject::Attach(std::unique_ptr<Component> component, ComponentCloner cloner) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    if (raw->name.empty()) raw->name = name;
    components_.push_back(std::move(component));
    cloners_.push_back(cloner);
    // This may run Awake at once, so the owner, name and list entry have to be in place before it.
    MainLoop::Current().Attached(*raw);
    return raw;
}

// Flags the whole subtree at once, so lookups by name skip it although the objects exist until the
// queued destroy runs.
void GameObject::MarkDestroyed() {
    destroyed_ = true;
    for (auto& child : children_) child->MarkDestroyed();
}

// This object's components are disabled first, then the children are torn down completely, and
// only then are its own components destroyed. A parent's components therefore outlast those of its
// children.
void GameObject::TearDown() {
    for (auto& c : components_) c->RunDisable();
    for (auto& child : children_) child->TearDown();
    for (auto& c : components_) c->RunDestroy();
}

GameObject* GameObject::CloneTree(const GameObject& original, GameObject* parent, std::string name) {
    GameObject* copy = Create(std::move(name), parent);
    copy->rect = original.rect;
    copy->tag = original.tag;
    // Set before any component is attached, because waking depends on the effective active state.
    copy->activeSelf_ = original.activeSelf_;
    for (size_t i = 0; i < original.components_.size(); ++i) {
        const Component& c = *original.components_[i];
        if (c.IsDestroyed()) continue;
        if (!original.cloners_[i]) {
            Log::Warning("Component ", c.name, " of ", original.name, " cannot be copied; the clone lacks it");
            continue;
        }
        copy->Attach(original.cloners_[i](c), original.cloners_[i]);
    }
    for (const auto& child : original.children_) CloneTree(*child, copy, child->name);
    return copy;
}

// The deferral lasts until the return, so no copied component wakes before the whole tree stands,
// and Awake can find copied siblings and children.
GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    MainLoop::AwakeDeferral wakeWhenComplete;
    return GameObject::CloneTree(original, parent, original.name + "(Clone)");
}

// Without a delay the object counts as destroyed from this call on, though its memory stays until
// the queue is processed. With a delay it remains an ordinary object until it is due.
void Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0) object->MarkDestroyed();
    MainLoop::Current().QueueDestroy(Ref<GameObject>(object), delaySeconds);
}

void Destroy(Component* component, float delaySeconds) {
    if (!component) return;
    if (delaySeconds <= 0) component->destroyed_ = true;
    MainLoop::Current().QueueDestroy(Ref<Component>(component), delaySeconds);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: ", object->Path());
        return;
    }
    MainLoop::Current().scenes().KeepAcrossLoads(*object);
}

}  // namespace engine
