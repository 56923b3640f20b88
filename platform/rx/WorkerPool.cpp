/*
 * Workers sleep on a condition variable until a job is queued or the pool is stopping. Jobs start
 * in queue order but may finish in another.
 */
#include "platform/rx/WorkerPool.h"

namespace rx {

WorkerPool::WorkerPool(size_t threads) {
    for (size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    {
        // Setting the flag under the lock keeps a worker from missing it between its check and its
        // sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

WorkerPool& WorkerPool::Shared() {
    constexpr size_t kThreads = 4;
    static WorkerPool pool(kThreads);
    return pool;
}

void WorkerPool::Run(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::Work() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Reached with an empty queue only when stopping, so queued jobs are finished first.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs outside the lock, so other workers can take jobs meanwhile.
        job();
    }
}

}  // namespace rx
