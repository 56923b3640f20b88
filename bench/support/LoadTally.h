#pragma once
// What the load tool's clients on one thread count and measure. The counters are read by the main thread while
// the clients run; the window is set on the clients' thread before the load starts, and the samples are read
// only once that thread has stopped.
#include <atomic>
#include <chrono>
#include <vector>

namespace bench {

struct LoadTally {
    using Clock = std::chrono::steady_clock;

    std::atomic<int> open{0};
    std::atomic<int> welcomed{0};
    std::atomic<int> seated{0};  // clients that see a full room
    std::atomic<int> failed{0};
    std::atomic<int> chatReady{0};  // chat links subscribed to their room's channel
    std::atomic<int> chatFailed{0};
    // The measured window: calls and chat lines sent inside it are counted and their receipts timed.
    Clock::time_point windowStart = Clock::time_point::max();
    Clock::time_point windowEnd = Clock::time_point::max();
    // For the calls and lines sent in the window, one receipt per other member of the sender's room.
    long expectedReceipts = 0;
    long expectedChatReceipts = 0;
    std::vector<double> latenciesUs;
    std::vector<double> chatLatenciesUs;
    std::vector<double> loopDelaysUs;

    bool InWindow(Clock::time_point sent) const { return sent >= windowStart && sent < windowEnd; }
};

}  // namespace bench
