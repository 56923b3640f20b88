#pragma once
// Game time as the components see it. The main loop advances it once per frame and per physics step.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;               // scaled seconds since start (the physics time during a physics step)
    double deltaTime = 0;          // scaled seconds of this frame (the physics step during one)
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    double frameTime = 0;          // scaled time of the current frame, kept while a physics step runs
    double frameDeltaTime = 0;
    double timeScale = 1;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    int64_t frameCount = 0;
    bool inPhysicsStep = false;
};

// Reads the time of the current main loop.
struct Time {
    static float deltaTime();
    static float time();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
};

}  // namespace engine
