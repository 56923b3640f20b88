#pragma once
// The main game scene: the quiz's managers, screens and widgets.
#include "platform/engine/Scene.h"

namespace scenes {

void BuildMainGame(engine::Scene& scene);

}  // namespace scenes
