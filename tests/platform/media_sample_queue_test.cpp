// The bounded sample queue: first in, first out across the ring's end, and the oldest samples dropped when it
// is full.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/media/SampleQueue.h"

namespace {

std::vector<int16_t> Counting(int16_t from, size_t count) {
    std::vector<int16_t> samples(count);
    std::iota(samples.begin(), samples.end(), from);
    return samples;
}

std::vector<int16_t> PopAll(media::SampleQueue& queue, size_t room = 100) {
    std::vector<int16_t> out(room);
    out.resize(queue.Pop(out));
    return out;
}

TEST(SampleQueueTest, KeepsOrderAcrossTheEndOfTheRing) {
    media::SampleQueue queue(5);
    queue.Push(Counting(1, 4));
    std::vector<int16_t> two(2);
    EXPECT_EQ(queue.Pop(two), 2u);
    EXPECT_EQ(two, Counting(1, 2));
    queue.Push(Counting(5, 3));  // wraps around
    EXPECT_EQ(queue.Size(), 5u);
    EXPECT_EQ(PopAll(queue), Counting(3, 5));
    EXPECT_TRUE(queue.Empty());
    EXPECT_TRUE(PopAll(queue).empty());
}

TEST(SampleQueueTest, DropsTheOldestWhenFull) {
    media::SampleQueue queue(5);
    queue.Push(Counting(1, 4));
    queue.Push(Counting(5, 3));  // 1 and 2 go
    EXPECT_EQ(PopAll(queue), Counting(3, 5));
    queue.Push(Counting(10, 12));  // more than fits at once: its last five stay
    EXPECT_EQ(PopAll(queue, 3), Counting(17, 3));
    EXPECT_EQ(PopAll(queue), Counting(20, 2));
    queue.Push(Counting(1, 2));
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
}

}  // namespace
