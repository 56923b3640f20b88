/*
 * Turns recorded taps into moves and keeps the wheel spinning. InputPressed only sets a flag;
 * Update handles it on the next frame in which the level is in play, so several taps before one
 * update count as one.
 */
#include "wheelgame/WheelRotator.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "wheelgame/GameManager.h"
#include "wheelgame/Util.h"
#include "wheelgame/WheelLogic.h"

namespace Quenloft::Trundora {

void WheelRotator::Awake() { direction = Util::RandomRange(0, 100) < 50 ? -1 : 1; }

bool WheelRotator::isSuccess() { return gameManager() && gameManager()->numTotalOfMove <= 0; }

bool WheelRotator::LevelInPlay() {
    const GameManager* game = gameManager();
    return game && wheelLogic() && !wheelLogic()->allCircles.empty() && !game->isGameOver && !isSuccess() &&
           !game->IsLeavingLevel();
}

void WheelRotator::Update() {
    // Once the level has ended a recorded tap stays recorded, never handled.
    if (!LevelInPlay()) return;
    if (isInput) HandleTap();
    isInput = false;
    // Asked again because the tap just handled may have ended the level, and then the wheel must
    // stand still.
    if (LevelInPlay()) TurnWheel();
}

void WheelRotator::HandleTap() {
    WheelLogic& wheel = *wheelLogic();
    if (firstStart) {
        wheel.DOColorTriangle();
    } else {
        // No new colour is picked after the tap that clears the level or loses it.
        if (wheel.DOCheck() && !isSuccess() && !gameManager()->isGameOver) wheel.DOColorTriangle();
        DORotateWheel();
    }
    firstStart = false;
}

void WheelRotator::TurnWheel() {
    engine::GameObject* slices = wheelLogic()->partParent.get();
    if (!slices) return;
    float& angle = slices->rect.localEulerAngles.z;
    // The remainder keeps the angle within one turn either way: 350 + 15 becomes 5, and -350 - 15
    // becomes -5.
    angle = std::fmod(angle + static_cast<float>(direction) * turnDegreesPerSecond * engine::Time::deltaTime(), 360.0f);
}

}  // namespace Quenloft::Trundora
