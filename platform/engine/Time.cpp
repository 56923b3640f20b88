/*
 * Gives components read access to the clock values of the current main loop, narrowed from double
 * to float except for the frame count; the one setter changes the loop's time scale.
 */
#include "platform/engine/Time.h"

#include "platform/engine/MainLoop.h"

namespace engine {
namespace {
TimeState& Now() { return MainLoop::Current().time(); }
}  // namespace

float Time::deltaTime() { return static_cast<float>(Now().deltaTime); }
float Time::time() { return static_cast<float>(Now().time); }
float Time::unscaledDeltaTime() { return static_cast<float>(Now().unscaledDeltaTime); }
float Time::unscaledTime() { return static_cast<float>(Now().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Now().realtimeSinceStartup); }
float Time::fixedDeltaTime() { return static_cast<float>(Now().fixedDeltaTime); }
float Time::timeScale() { return static_cast<float>(Now().timeScale); }
// A negative scale is stored as 0, so -0.5 gives 0.
void Time::SetTimeScale(float scale) { Now().timeScale = scale < 0 ? 0 : scale; }
int64_t Time::frameCount() { return Now().frameCount; }

}  // namespace engine
