#pragma once
// A first-in first-out queue of audio samples with a fixed capacity: when it is full, the oldest samples make
// room for new ones, which bounds both its memory and how far a stream can fall behind. Not locked: its owner
// guards it when two threads share it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace media {

class SampleQueue {
public:
    explicit SampleQueue(size_t capacity) : ring_(capacity) {}

    size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    void Push(std::span<const int16_t> samples);
    // Moves the oldest samples into `out`, as many as fit and are queued; how many.
    size_t Pop(std::span<int16_t> out);
    void Clear() { head_ = size_ = 0; }

private:
    std::vector<int16_t> ring_;
    size_t head_ = 0;  // where the oldest sample is
    size_t size_ = 0;
};

}  // namespace media
