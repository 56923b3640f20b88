#pragma once
// Waiting for a local test server: steps the main loop's frames until a condition holds, for as long as the
// server needs to answer and no longer, bounded by a deadline of real time.
#include <chrono>
#include <functional>
#include <thread>

#include "platform/engine/MainLoop.h"

namespace testsupport {

// True when `done` held before `limit` passed.
inline bool StepUntil(engine::MainLoop& loop, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        loop.Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport
