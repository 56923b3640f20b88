/*
 * Load requests only record a build index; ApplyPendingLoad later swaps the active scene and runs
 * its builder. A second, kept scene holds the roots that must outlive such swaps. Both scenes
 * exist from construction, with index -1, so the accessors have something to return before the
 * first load.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"

namespace engine {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("", -1)), kept_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() { UnloadAll(); }

int SceneManager::Register(std::string name, Builder builder) {
    entries_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(entries_.size()) - 1;
}

std::optional<int> SceneManager::IndexOf(const std::string& name) const {
    // With duplicate names the first registration wins; later ones can be loaded only by index.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

bool SceneManager::LoadScene(const std::string& name) {
    const auto index = IndexOf(name);
    if (!index) {
        Log::Error("Scene '", name, "' couldn't be loaded because it has not been registered");
        return false;
    }
    return LoadScene(*index);
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(entries_.size())) {
        Log::Error("Scene with build index ", buildIndex, " couldn't be loaded because it has not been registered");
        return false;
    }
    pending_ = buildIndex;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    const auto index = IndexOf(name);
    auto operation = std::make_shared<AsyncOperation>();
    if (!index) {
        Log::Error("Scene '", name, "' couldn't be loaded because it has not been registered");
        // Already done, so a routine awaiting a failed load does not wait forever.
        operation->isDone = true;
        return operation;
    }
    pendingAsync_ = operation;
    pending_ = *index;
    return operation;
}

void SceneManager::ApplyPendingLoad() {
    if (!pending_) return;
    if (pendingAsync_) {
        // The first frame "loads"; activation follows once it is allowed.
        if (pendingAsync_->progress < 0.9f) {
            pendingAsync_->progress = 0.9f;
            return;
        }
        if (!pendingAsync_->allowSceneActivation) return;
    }
    const int index = *pending_;
    // Cleared before activation, so a load requested by the builder survives for the next frame.
    pending_.reset();
    auto operation = std::move(pendingAsync_);
    Activate(index);
    if (operation) {
        operation->progress = 1;
        // Set only after the builder has returned, so waiting routines resume with the scene
        // built.
        operation->isDone = true;
    }
}

void SceneManager::Activate(int buildIndex) {
    // The new scene is in place before the old one's objects are torn down.
    active_ = std::make_unique<Scene>(entries_[buildIndex].name, buildIndex);
    Log::Info("Scene loaded: ", active_->name());
    // Must be opened before the builder runs; it closes when this function returns.
    MainLoop::AwakeDeferral wakeAfterBuild;
    entries_[buildIndex].builder(*active_);
}

void SceneManager::KeepAcrossLoads(GameObject& root) {
    if (root.scene() == kept_.get()) return;
    auto& roots = root.scene()->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &root; });
    // Objects that are not roots of their scene are left where they are.
    if (it == roots.end()) return;
    // Ownership moves before the erase, which then removes an empty pointer; erasing first would
    // destroy the object.
    kept_->roots_.push_back(std::move(*it));
    roots.erase(it);
    root.SetScene(kept_.get());
}

void SceneManager::UnloadAll() {
    // Empty scenes replace the old ones, so both accessors stay valid during and after teardown.
    // The active scene goes first, while kept objects still exist.
    if (active_) active_ = std::make_unique<Scene>("", -1);
    if (kept_) kept_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

}  // namespace engine
