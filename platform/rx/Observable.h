#pragma once
// Push streams on the main loop: a source calls its subscribers' sinks; Where filters a stream.
//   rx::EveryUpdate().Where([](int64_t) { return ready; }).Subscribe([](int64_t) { ... }).AddTo(*this);
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/rx/Subscription.h"

namespace rx {

template <class T>
class Observable {
public:
    using Sink = std::function<void(const T&)>;
    using Source = std::function<Subscription(Sink)>;

    explicit Observable(Source source) : source_(std::move(source)) {}

    Subscription Subscribe(Sink sink) const { return source_(std::move(sink)); }

    Observable Where(std::function<bool(const T&)> predicate) const {
        return Observable([source = source_, predicate = std::move(predicate)](Sink sink) {
            return source([predicate, sink = std::move(sink)](const T& value) {
                if (predicate(value)) sink(value);
            });
        });
    }

private:
    Source source_;
};

// Every frame, after the per-frame callbacks; the value is the frame count.
Observable<int64_t> EveryUpdate();
// Every physics step; the value is the frame count.
Observable<int64_t> EveryFixedUpdate();

// The value of `read` now, and again whenever it has changed when checked once per frame.
template <class V>
Observable<V> ObserveEveryValueChanged(std::function<V()> read) {
    return Observable<V>([read = std::move(read)](typename Observable<V>::Sink sink) {
        auto last = std::make_shared<std::optional<V>>();
        auto check = [read, sink = std::move(sink), last](const int64_t&) {
            V now = read();
            if (*last && **last == now) return;
            *last = now;
            sink(now);
        };
        check(0);
        return EveryUpdate().Subscribe(check);
    });
}

}  // namespace rx
