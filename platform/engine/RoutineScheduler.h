#pragma once
// Keeps every started routine and resumes each one in the pass of the main loop that its wait names. Routines from
// other threads arrive through its inbox and start at the beginning of the next frame pass.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/RoutineInbox.h"

namespace engine {

class Component;
class RoutineScheduler;
struct TimeState;

struct RoutineState {
    Routine::Handle frame;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    Wait wait;
    double wakeAt = 0;             // scaled or real time, for the two kinds of seconds
    int64_t suspendedFrame = 0;    // frame in which the routine last suspended
    uint64_t suspendedPass = 0;    // pass in which the routine last suspended
    RoutineState* parent = nullptr;
    std::shared_ptr<RoutineState> child;
    bool waitingOnChild = false;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : time_(time), inbox_(std::make_shared<RoutineInbox>()) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine over without running it; Begin then runs it up to its first wait.
    std::shared_ptr<RoutineState> Adopt(Component* owner, Routine routine, RoutineState* parent = nullptr);
    void Begin(RoutineState& state) { Resume(state); }
    void Stop(RoutineState& state);

    void ResumeFramePass();        // next frame, seconds and conditions, after the per-frame callbacks
    void ResumePhysicsStepPass();  // after each physics step
    void ResumeEndOfFramePass();   // after drawing

    void RecordSuspension(RoutineState& state, Wait wait);
    size_t LiveCount() const { return routines_.size(); }

    // Where any thread queues routines for this loop; keep the pointer, not the scheduler.
    const std::shared_ptr<RoutineInbox>& inbox() const { return inbox_; }

private:
    template <class Eligible> void Pass(Eligible eligible);
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void Compact();

    const TimeState& time_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    uint64_t pass_ = 0;
    std::shared_ptr<RoutineInbox> inbox_;
};

}  // namespace engine
