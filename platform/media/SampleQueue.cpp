/*
 * Stores samples in a ring, so that adding and removing never shift the others; a run that crosses
 * the end is copied in two parts.
 */
#include "platform/media/SampleQueue.h"

#include <algorithm>

namespace media {
namespace {

std::ptrdiff_t Offset(size_t count) { return static_cast<std::ptrdiff_t>(count); }

}  // namespace

void SampleQueue::Push(std::span<const int16_t> samples) {
    const size_t capacity = ring_.size();
    if (capacity == 0) return;
    // Of a block larger than the whole ring, only the newest samples are kept.
    if (samples.size() > capacity) samples = samples.last(capacity);
    if (size_ + samples.size() > capacity) {  // the oldest make room
        const size_t dropped = size_ + samples.size() - capacity;
        head_ = (head_ + dropped) % capacity;
        size_ -= dropped;
    }
    const size_t tail = (head_ + size_) % capacity;
    // With capacity 8, head 2 and 4 queued, the tail is 6: of 3 new samples, 2 go to slots 6 and 7
    // and the last to slot 0.
    const size_t first = std::min(samples.size(), capacity - tail);
    std::copy_n(samples.begin(), first, ring_.begin() + Offset(tail));
    std::copy(samples.begin() + Offset(first), samples.end(), ring_.begin());
    size_ += samples.size();
}

size_t SampleQueue::Pop(std::span<int16_t> out) {
    const size_t count = std::min(out.size(), size_);
    const size_t first = std::min(count, ring_.size() - head_);
    std::copy_n(ring_.begin() + Offset(head_), first, out.begin());
    std::copy_n(ring_.begin(), count - first, out.begin() + Offset(first));
    // The test also avoids a modulo by zero when the capacity is 0.
    if (count > 0) head_ = (head_ + count) % ring_.size();
    size_ -= count;
    return count;
}

}  // namespace media
