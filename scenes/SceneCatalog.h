#pragma once
// Every scene of the game, registered with the engine in build order.
#include <string>

#include "platform/engine/SceneManager.h"

namespace scenes {

inline const std::string kBoot = "Boot";
inline const std::string kMainGame = "Trevanne_MainGame";

void RegisterAll(engine::SceneManager& manager);

}  // namespace scenes
