#include "platform/media/SampleQueue.h"

#include <algorithm>

namespace media {

void SampleQueue::Push(std::span<const int16_t> samples) {
    const size_t capacity = ring_.size();
    if (capacity == 0) return;
    if (samples.size() >= capacity) {
        std::copy(samples.end() - static_cast<std::ptrdiff_t>(capacity), samples.end(), ring_.begin());
        head_ = 0;
        size_ = capacity;
        return;
    }
    if (size_ + samples.size() > capacity) {
        const size_t dropped = size_ + samples.size() - capacity;
        head_ = (head_ + dropped) % capacity;
        size_ -= dropped;
    }
    const size_t tail = (head_ + size_) % capacity;
    const size_t first = std::min(samples.size(), capacity - tail);
    std::copy(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(first), ring_.begin() + static_cast<std::ptrdiff_t>(tail));
    std::copy(samples.begin() + static_cast<std::ptrdiff_t>(first), samples.end(), ring_.begin());
    size_ += samples.size();
}

size_t SampleQueue::Pop(std::span<int16_t> out) {
    const size_t count = std::min(out.size(), size_);
    const size_t first = std::min(count, ring_.size() - head_);
    const auto from = ring_.begin() + static_cast<std::ptrdiff_t>(head_);
    std::copy(from, from + static_cast<std::ptrdiff_t>(first), out.begin());
    std::copy(ring_.begin(), ring_.begin() + static_cast<std::ptrdiff_t>(count - first), out.begin() + static_cast<std::ptrdiff_t>(first));
    head_ = count ? (head_ + count) % ring_.size() : head_;
    size_ -= count;
    return count;
}

}  // namespace media
