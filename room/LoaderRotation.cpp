/*
 * Adds a fixed angle per physics step, so the step rate sets the speed.
 */
#include "room/LoaderRotation.h"

#include "platform/engine/GameObject.h"

void LoaderRotation::FixedUpdate() { gameObject().rect.localEulerAngles.z += speed; }
