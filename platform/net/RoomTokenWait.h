#pragma once
// The wait for a short-lived token asked for on the device's room connection: it has come when the room client's
// count of such tokens has grown since the request. The wait ends without one when the room connection goes or
// nothing came within the limit.
#include <chrono>
#include <cstdint>
#include <functional>

namespace net {

class RoomTokenWait {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kLimit{10};
    enum class Outcome { Waiting, Arrived, RoomLost, TimedOut };

    explicit RoomTokenWait(std::function<Clock::time_point()> now = Clock::now) : now_(std::move(now)) {}

    void Start(uint64_t tokensBefore);
    void Stop() { waiting_ = false; }
    bool IsWaiting() const { return waiting_; }
    // Anything but Waiting ends the wait.
    Outcome Check(uint64_t tokensNow, bool roomConnected);

private:
    std::function<Clock::time_point()> now_;
    bool waiting_ = false;
    uint64_t tokensBefore_ = 0;
    Clock::time_point askedAt_;
};

}  // namespace net
