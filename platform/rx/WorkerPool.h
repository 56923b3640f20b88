#pragma once
// A few long-lived worker threads that run queued jobs in the order queued. Starting work costs the
// calling thread a queue push instead of a new thread (whose stack mapping can stall a frame).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rx {

class WorkerPool {
public:
    explicit WorkerPool(size_t threads);
    ~WorkerPool();  // runs the jobs still queued, then joins the workers
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The pool shared by the background helpers, started on first use.
    static WorkerPool& Shared();

    // `job` must not throw.
    void Run(std::function<void()> job);

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace rx
