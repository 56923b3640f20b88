/*
 * Passes routines between threads under one mutex, which also guards the closed flag.
 */
#include "platform/engine/RoutineInbox.h"

#include <utility>

namespace engine {

bool RoutineInbox::Queue(Routine routine) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    queued_.push_back(std::move(routine));
    return true;
}

std::vector<Routine> RoutineInbox::TakeAll() {
    std::lock_guard lock(mutex_);
    // The queue is left empty, so routines queued after this call wait for the next one.
    return std::exchange(queued_, {});
}

void RoutineInbox::Close() {
    std::vector<Routine> dropped;  // destroyed after the lock is released
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(queued_);
}

}  // namespace engine
