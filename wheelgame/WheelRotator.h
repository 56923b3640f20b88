#pragma once
// Takes the player's taps on the colour wheel and turns the wheel. The first tap shows the pointer's
// colour; each later tap is judged, and a correct one that leaves moves to make shows a new colour.
#include "wheelgame/WheelComponentBase.h"

namespace Quenloft::Trundora {

class WheelRotator : public WheelComponentBase {
public:
    int direction = 1;        // +1 turns the wheel counter-clockwise, -1 clockwise
    bool firstStart = true;   // until the first tap has been handled
    bool isInput = false;     // a tap waits to be handled
    float turnDegreesPerSecond = 0;  // scene data: how fast the slices' container turns

    // Draws the starting direction.
    void Awake() override;
    // While the level is played: handles a recorded tap, then turns the wheel.
    void Update() override;

    void InputPressed() { isInput = true; }
    void DORotateWheel() { direction = -direction; }
    bool isSuccess();

private:
    bool LevelInPlay();
    void HandleTap();
    void TurnWheel();
};

}  // namespace Quenloft::Trundora
