/*
 * Takes over the angles the object has at start, then advances y by elapsed time, so the speed
 * does not depend on the frame rate.
 */
#include "presentation/Rotate.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void Rotate::Start() { angle = gameObject().rect.localEulerAngles; }

void Rotate::Update() {
    angle.y = std::fmod(angle.y + kDegreesPerSecond * engine::Time::deltaTime(), 360.0f);
    // fmod keeps the sign of its dividend, so a negative start angle is lifted here: -30 becomes
    // 330.
    if (angle.y < 0) angle.y += 360;
    gameObject().rect.localEulerAngles = angle;
}
