/*
 * Holds a scene's root objects and owns them, so destroying the scene destroys them too. Outside
 * code gets a read-only list.
 */
#pragma once
// One loaded scene: its name, build index and root objects.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class MainLoop;

    std::string name_;
    int buildIndex_;
    // SceneManager moves a pointer from one scene's list to another's to change which scene owns
    // the object.
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
