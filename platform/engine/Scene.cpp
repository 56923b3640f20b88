/*
 * Every root is torn down before any root is freed.
 */
#include "platform/engine/Scene.h"

namespace engine {

Scene::~Scene() {
    for (auto& root : roots_) root->TearDown();
    roots_.clear();
}

}  // namespace engine
