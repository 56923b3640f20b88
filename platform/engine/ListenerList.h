#pragma once
// Callbacks that can be added and removed at any time, also while they are being called: a raise
// reaches the listeners present when it began, minus those removed meanwhile.
#include <cstdint>
#include <deque>
#include <functional>

namespace engine {

template <class Signature>
class ListenerList {
public:
    using Id = uint64_t;

    Id Add(std::function<Signature> fn) {
        entries_.push_back({nextId_, std::move(fn), true});
        ++liveCount_;
        return nextId_++;
    }

    bool Remove(Id id) {
        for (auto& e : entries_)
            if (e.id == id && e.live) {
                e.live = false;
                --liveCount_;
                Compact();
                return true;
            }
        return false;
    }

    void Clear() {
        for (auto& e : entries_) e.live = false;
        liveCount_ = 0;
        Compact();
    }

    template <class... Args>
    void Raise(Args&&... args) {
        // A deque keeps the callable in place while later listeners are appended during the call.
        ++raising_;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i)
            if (entries_[i].live) entries_[i].fn(args...);
        --raising_;
        Compact();
    }

    size_t Count() const { return liveCount_; }

private:
    struct Entry {
        Id id;
        std::function<Signature> fn;
        bool live;
    };
    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    }

    std::deque<Entry> entries_;
    size_t liveCount_ = 0;
    int raising_ = 0;
    Id nextId_ = 1;
};

}  // namespace engine
