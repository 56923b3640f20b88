#include "scenes/SceneCatalog.h"

#include "scenes/MainGameScene.h"

namespace scenes {

void RegisterAll(engine::SceneManager& manager) { manager.Register(kMainGame, BuildMainGame); }

}  // namespace scenes
