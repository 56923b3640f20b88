#include "scenes/MainGameScene.h"

#include "platform/engine/GameObject.h"
#include "quiz/Globals.h"
#include "quiz/Timer.h"

namespace scenes {

void BuildMainGame(engine::Scene&) {
    auto* managers = engine::GameObject::Create("Managers");
    managers->AddComponent<Globals>();

    auto* waitTimer = engine::GameObject::Create("WaitTimer");
    auto* timer = waitTimer->AddComponent<Timer>();
    timer->timerText = engine::GameObject::Create("TimerText", waitTimer)->AddComponent<ui::Text>();
}

}  // namespace scenes
