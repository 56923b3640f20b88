/*
 * Schedules the removal once, so changing lifetime after Start has no effect.
 */
#include "room/GetDestroyed.h"

#include "platform/engine/GameObject.h"

void GetDestroyed::Start() { engine::Destroy(&gameObject(), lifetime); }
