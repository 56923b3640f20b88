/*
 * Implements the wall clock over std::chrono's steady clock, turning its time points into seconds
 * as a double and back, so a value from Now() plus a delay can go to SleepUntil().
 */
#include "platform/engine/WallClock.h"

#include <chrono>
#include <thread>

namespace engine {
namespace {

class SteadyClock final : public WallClock {
public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void SleepUntil(double seconds) override {
        const std::chrono::duration<double> at(seconds);
        std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(at)));
    }
};

}  // namespace

WallClock& WallClock::Steady() {
    // Built once, on the first call.
    static SteadyClock clock;
    return clock;
}

}  // namespace engine
