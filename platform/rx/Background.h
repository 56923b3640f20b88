#pragma once
// Background work with the result delivered on the main thread:
//   rx::Start<std::string>([] { return Slow(); }).Subscribe([](const std::string& r) { ... });
// Each subscription runs `work` once on a worker thread of its own; its result reaches the sink in a later frame
// of the loop that was current at subscription, through that loop's routine inbox. Disposing of the subscription
// first drops the result (the work itself still runs to its end). `work` must not throw and must not touch
// main-thread state; when the loop is gone before the work ends, the result is dropped.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

#include "platform/engine/MainLoop.h"
#include "platform/rx/Observable.h"
#include "platform/rx/WorkerPool.h"

namespace rx {

namespace background_detail {
// A routine of one step: delivers the value unless the subscription was disposed of meanwhile.
template <class T>
engine::Routine Deliver(typename Observable<T>::Sink sink, T value, std::shared_ptr<bool> subscribed) {
    if (*subscribed) sink(value);
    co_return;
}
}  // namespace background_detail

template <class T>
Observable<T> Start(std::function<T()> work) {
    return Observable<T>([work = std::move(work)](typename Observable<T>::Sink sink) {
        std::shared_ptr<engine::RoutineInbox> inbox = engine::MainLoop::Current().routines().inbox();
        // Read and written on the main thread only; the worker just carries it along.
        auto subscribed = std::make_shared<bool>(true);
        std::thread([work, inbox, sink = std::move(sink), subscribed]() mutable {
            T value = work();
            inbox->Queue(background_detail::Deliver<T>(std::move(sink), std::move(value), std::move(subscribed)));
        }).detach();
        return Subscription([subscribed] { *subscribed = false; });
    });
}

// Runs `work` on the shared worker pool; a routine that awaits the answer resumes in the first frame after
// the work ended. `work` must not throw and must not touch main-thread state; what it hands back it writes
// into state it shares with the routine.
//   co_await rx::WaitForBackground([png, path] { io::Files::WriteAtomically(path, png); });
inline engine::Wait WaitForBackground(std::function<void()> work) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    WorkerPool::Shared().Run([work = std::move(work), done] {
        work();
        done->store(true);
    });
    return engine::WaitUntil([done] { return done->load(); });
}

}  // namespace rx
