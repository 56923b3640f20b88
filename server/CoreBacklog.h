#pragma once
// What one connection has handed to the rooms' thread and that has not run there yet. Past a few messages or a
// message's worth of bytes, the connection stops reading from its client until all of it has run, so a client
// that sends as fast as it can waits in its own socket instead of in the rooms' queue, ahead of everyone else.
// Added runs on the connection's thread, Ran on the rooms' thread; they share only these atomics.
#include <atomic>
#include <cstddef>

namespace server {

class CoreBacklog {
public:
    static constexpr size_t kMaxMessages = 32;

    explicit CoreBacklog(size_t maxBytes) : maxBytes_(maxBytes) {}

    // A message of `bytes` was handed over; true when the connection is to stop reading now.
    bool Added(size_t bytes) {
        const size_t messages = messages_.fetch_add(1) + 1;
        const size_t total = bytes_.fetch_add(bytes) + bytes;
        if (messages < kMaxMessages && total < maxBytes_) return false;
        stopped_.store(true);
        // All may have run since the counts above, before the rooms' thread could see the flag: then go on.
        if (messages_.load() > 0) return true;
        stopped_.store(false);
        return false;
    }
    // One message of `bytes` ran; true when the connection stopped reading and may now go on.
    bool Ran(size_t bytes) {
        bytes_.fetch_sub(bytes);
        return messages_.fetch_sub(1) == 1 && stopped_.load();
    }
    // On the connection's thread, after Ran called for it: true when it is still stopped and is to read again.
    bool ResumeWanted() { return stopped_.exchange(false); }

private:
    size_t maxBytes_;
    std::atomic<size_t> messages_{0};
    std::atomic<size_t> bytes_{0};
    std::atomic<bool> stopped_{false};
};

}  // namespace server
