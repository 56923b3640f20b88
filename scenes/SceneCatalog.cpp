/*
 * Ties each scene name to the function that fills that scene.
 */
#include "scenes/SceneCatalog.h"

#include "platform/engine/GameObject.h"
#include "room/ReloadMainScene.h"
#include "scenes/ColourWheelScene.h"
#include "scenes/MainGameScene.h"

namespace scenes {

void RegisterAll(engine::SceneManager& manager) {
    // Boot has no builder of its own: a single object carrying ReloadMainScene is its content.
    manager.Register(kBoot, [](engine::Scene&) { engine::GameObject::Create("Boot")->AddComponent<ReloadMainScene>(); });
    manager.Register(kMainGame, BuildMainGame);
    manager.Register(kColourWheel, BuildColourWheel);
}

}  // namespace scenes
