#pragma once
// Plays the main scene headless with no test framework around it, so the test fixtures and the
// benchmarks reach the game the same way.
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MainLoop.h"
#include "platform/net/room/EmbeddedRoomClient.h"

namespace testsupport {

// Steps `loop` by frames of 1/60 s until `done` holds or `seconds` of game time have passed; true when it held.
template <class Condition>
bool StepUntil(engine::MainLoop& loop, Condition done, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
        if (done()) return true;
        loop.Step(1.0 / 60.0);
    }
    return done();
}

// A real press and release at the object's centre, as a finger gives it, and one frame after it.
void PressAndRelease(engine::MainLoop& loop, const engine::GameObject& object);

// In the loaded main scene, fills the player form as `name`, gives consent and taps Play. Empty when it did, else
// what went wrong.
std::string SubmitPlayerFormAs(engine::MainLoop& loop, const net::EmbeddedRoomClient& client, const std::string& name);

// In the loaded main scene, fills the player form as `name`, enters a room on `client` and, as its
// master, starts the game; `beforeStart` runs just before the start is pressed. Empty when it did, else what went
// wrong.
std::string StartGameAs(engine::MainLoop& loop, const net::EmbeddedRoomClient& client, const std::string& name,
                        const std::function<void()>& beforeStart = {});

}  // namespace testsupport
