/*
 * Stores a value and raises a listener list when it changes. Subscriptions point back at the
 * property, so they must be disposed of before it is destroyed.
 */
#pragma once
// An observable value: subscribers get the current value at once and every later change.
#include <functional>

#include "platform/engine/ListenerList.h"
#include "platform/rx/Subscription.h"

namespace rx {

template <class T>
class ReactiveProperty {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T value) : value_(std::move(value)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return value_; }
    void SetValue(T value) {
        // Setting an equal value notifies nobody, so T needs operator==.
        if (value == value_) return;
        value_ = std::move(value);
        listeners_.Raise(value_);
    }

    Subscription Subscribe(std::function<void(const T&)> sink) {
        // Must come before the next line, which moves `sink` into the list.
        sink(value_);
        const auto id = listeners_.Add(std::move(sink));
        return Subscription([this, id] { listeners_.Remove(id); });
    }

private:
    T value_{};
    engine::ListenerList<void(const T&)> listeners_;
};

using IntReactiveProperty = ReactiveProperty<int>;

}  // namespace rx
