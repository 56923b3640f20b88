/*
 * Owns the coroutine frames and moves each routine from adoption through suspensions to its
 * finish. A suspension stamps the current frame and pass numbers, and later passes compare those
 * stamps to choose what to resume. Finished states stay listed until a pass ends.
 */
#include "platform/engine/RoutineScheduler.h"

#include "platform/engine/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    // Closing comes first, so threads still holding the inbox are refused from here on. Frames are
    // then destroyed directly, not through Finish, which could resume a waiting parent.
    inbox_->Close();
    for (auto& state : routines_)
        if (state->frame) {
            state->frame.destroy();
            state->frame = {};
        }
}

std::shared_ptr<RoutineState> RoutineScheduler::Adopt(Component* owner, Routine routine, RoutineState* parent) {
    Routine::Handle handle = routine.Release();
    if (!handle) return nullptr;
    auto state = std::make_shared<RoutineState>();
    state->frame = handle;
    state->scheduler = this;
    state->owner = owner;
    state->parent = parent;
    // Must be set before the first resume, since every awaiter takes its state pointer from the
    // promise.
    handle.promise().state = state.get();
    routines_.push_back(state);
    return state;
}

void RoutineScheduler::RecordSuspension(RoutineState& state, Wait wait) {
    state.wait = std::move(wait);
    state.suspendedFrame = time_.frameCount;
    state.suspendedPass = pass_;
    // At time 2.0 a wait of 0.5 gives 2.5; if frames then fall at 2.4 and 2.6, the routine resumes
    // at 2.6.
    if (state.wait.kind == Wait::Kind::Seconds) state.wakeAt = time_.time + state.wait.seconds;
    if (state.wait.kind == Wait::Kind::RealSeconds) state.wakeAt = time_.realtimeSinceStartup + state.wait.seconds;
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.running = true;
    state.frame.resume();
    state.running = false;
    if (state.stopped || state.frame.done()) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.finished) return;
    // Set before anything else, so that a nested Stop or Finish on this state returns at once.
    state.finished = true;
    if (state.frame) {
        state.frame.destroy();
        state.frame = {};
    }
    if (state.child) Stop(*state.child);
    RoutineState* parent = state.parent;
    if (parent && parent->waitingOnChild && parent->child.get() == &state) {
        parent->waitingOnChild = false;
        parent->child.reset();  // `state` may be gone after this line
        // The parent continues inside this call, whether its child ended or was stopped.
        if (!parent->stopped && !parent->running) Resume(*parent);
    }
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (state.finished) return;
    // Marked before the child is stopped, because the child's Finish would otherwise resume this
    // routine.
    state.stopped = true;
    if (state.child) Stop(*state.child);
    // A routine that is running right now is finished when it next suspends.
    if (!state.running) Finish(state);
}

template <class Eligible>
void RoutineScheduler::Pass(Eligible eligible) {
    ++pass_;
    // Routines adopted during the pass lie beyond this count and wait for a later one. Indexing
    // stays valid when they make the vector grow.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        auto state = routines_[i];  // keep it alive while it runs
        if (state->finished || state->running || state->waitingOnChild) continue;
        if (eligible(*state)) Resume(*state);
    }
    Compact();
}

void RoutineScheduler::ResumeFramePass() {
    for (Routine& routine : inbox_->TakeAll())
        if (auto state = Adopt(nullptr, std::move(routine))) Begin(*state);
    const int64_t frame = time_.frameCount;
    Pass([&](RoutineState& s) {
        // Even a wait of zero seconds therefore lasts until the next frame.
        if (s.suspendedFrame >= frame) return false;
        switch (s.wait.kind) {
            case Wait::Kind::NextFrame: return true;
            case Wait::Kind::Seconds: return time_.time >= s.wakeAt;
            case Wait::Kind::RealSeconds: return time_.realtimeSinceStartup >= s.wakeAt;
            case Wait::Kind::Until: return !s.wait.condition || s.wait.condition();
            default: return false;
        }
    });
}

void RoutineScheduler::ResumePhysicsStepPass() {
    // Several physics steps can share a frame, so passes are compared, not frames: a routine
    // suspended in pass 7 may resume in pass 8 of the same frame.
    Pass([&](RoutineState& s) { return s.wait.kind == Wait::Kind::PhysicsStep && s.suspendedPass < pass_; });
}

void RoutineScheduler::ResumeEndOfFramePass() {
    Pass([&](RoutineState& s) { return s.wait.kind == Wait::Kind::EndOfFrame && s.suspendedPass < pass_; });
}

void RoutineScheduler::Compact() {
    std::erase_if(routines_, [](const auto& s) { return s->finished; });
}

}  // namespace engine
