/*
 * Links awaiting routines to their scheduler: a wait is recorded for a later pass, while an
 * awaited routine is adopted and run at once.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Log.h"
#include "platform/engine/RoutineScheduler.h"

namespace engine {

void Routine::WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    state->scheduler->RecordSuspension(*state, std::move(wait));
}

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<>) {
    auto started = state->scheduler->Adopt(state->owner, Routine(child), state);
    if (!started) return false;
    state->scheduler->Begin(*started);
    // The parent is linked only after this check, so a child that finishes inside Begin cannot
    // resume a parent that is still running.
    if (started->finished) return false;
    state->child = started;
    state->waitingOnChild = true;
    return true;
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing recovers the exception's type; the routine then counts as finished.
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine ended by an exception: ", e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

bool RoutineHandle::IsRunning() const {
    auto state = state_.lock();
    return state && !state->finished && !state->stopped;
}

void RoutineHandle::Stop() const {
    if (auto state = state_.lock()) state->scheduler->Stop(*state);
}

}  // namespace engine
