// The worker pool: queued jobs run in order and are all run before the pool is gone.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "platform/rx/WorkerPool.h"

namespace {

TEST(WorkerPool, RunsEveryQueuedJobInOrderBeforeItIsGone) {
    std::mutex mutex;
    std::vector<int> ran;
    {
        rx::WorkerPool pool(1);
        for (int i = 0; i < 50; ++i)
            pool.Run([&, i] {
                std::lock_guard lock(mutex);
                ran.push_back(i);
            });
    }
    std::vector<int> expected;
    for (int i = 0; i < 50; ++i) expected.push_back(i);
    EXPECT_EQ(ran, expected);
}

}  // namespace
