#pragma once
// What the load tool's clients on one thread count and measure. The counters are read by the main thread while
// the clients run; the window is set on the clients' thread before the load starts, and the samples are read
// only once that thread has stopped.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string_view>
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
    std::atomic<int> voiceReady{0};  // voice links logged in and joined to their room's channel with audio
    std::atomic<int> voiceFailed{0};
    // The measured window: calls, chat lines and voice frames sent inside it are counted and their receipts timed.
    Clock::time_point windowStart = Clock::time_point::max();
    Clock::time_point windowEnd = Clock::time_point::max();
    // For the calls, lines and frames sent in the window, one receipt per other member of the sender's room.
    long expectedReceipts = 0;
    long expectedChatReceipts = 0;
    long expectedVoiceReceipts = 0;
    std::vector<double> latenciesUs;
    std::vector<double> chatLatenciesUs;
    std::vector<double> voiceLatenciesUs;
    std::vector<double> loopDelaysUs;

    bool InWindow(Clock::time_point sent) const { return sent >= windowStart && sent < windowEnd; }

    // A relayed text that starts with `start` is timed from the text alone (the load tool decodes no more than it
    // must): its send time, in clock ticks, follows `key`. False when the text does not start so.
    bool TimeReceipt(std::string_view text, std::string_view start, std::string_view key, Clock::time_point arrived,
                     std::vector<double>& samples) const {
        if (!text.starts_with(start)) return false;
        const size_t at = text.find(key);
        if (at == std::string_view::npos) return true;
        const Clock::time_point sent{Clock::duration{std::atoll(text.data() + at + key.size())}};
        if (InWindow(sent)) samples.push_back(std::chrono::duration<double, std::micro>(arrived - sent).count());
        return true;
    }
};

}  // namespace bench
