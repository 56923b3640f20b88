#pragma once
// Scenes registered by name and build index, each built by a function that creates its objects.
// A load replaces the active scene at the start of the next frame; objects kept across loads stay.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/Wait.h"

namespace engine {

struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    bool allowSceneActivation = true;
    Wait ToWait() const {
        return WaitUntil([this] { return isDone; });
    }
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    // Registers a scene; its build index is its place in the order of registration.
    int Register(std::string name, Builder builder);
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    // Loads over the next frames; the scene is activated once `allowSceneActivation` is set.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    Scene& activeScene() { return *active_; }
    Scene& keptScene() { return *kept_; }
    void KeepAcrossLoads(GameObject& root);

    // Called by the main loop at the start of a frame.
    void ApplyPendingLoad();
    // Destroys every scene's objects (at the end of the loop).
    void UnloadAll();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::optional<int> IndexOf(const std::string& name) const;
    void Activate(int buildIndex);

    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::optional<int> pending_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
};

}  // namespace engine
