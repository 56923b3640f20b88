#pragma once
// Routines handed to a main loop from any thread. The loop's routine scheduler takes them out on its own thread at
// the start of its next frame pass and starts them there, owned by no component, so each runs to its end. Workers
// keep the inbox by shared pointer: once its loop is gone the inbox is closed and refuses new routines.
#include <mutex>
#include <vector>

#include "platform/engine/Routine.h"

namespace engine {

class RoutineInbox {
public:
    // Safe from any thread. False when the loop is gone; the routine is then dropped without running.
    bool Queue(Routine routine);

    // The loop's thread: the routines queued so far, in queue order.
    std::vector<Routine> TakeAll();
    // The loop's thread, when the loop ends: drops what is queued and refuses the rest.
    void Close();

private:
    std::mutex mutex_;
    std::vector<Routine> queued_;
    bool closed_ = false;
};

}  // namespace engine
