#pragma once
// A handle to a subscription: Dispose ends it (once); AddTo ends it with a component.
#include <functional>
#include <memory>

#include "platform/engine/Component.h"

namespace rx {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose)
        : dispose_(std::make_shared<std::function<void()>>(std::move(dispose))) {}

    void Dispose() {
        if (!dispose_ || !*dispose_) return;
        auto dispose = std::move(*dispose_);
        *dispose_ = nullptr;
        dispose();
    }
    bool IsDisposed() const { return !dispose_ || !*dispose_; }

    Subscription& AddTo(engine::Component& owner) {
        owner.AddCleanup([copy = *this]() mutable { copy.Dispose(); });
        return *this;
    }

private:
    std::shared_ptr<std::function<void()>> dispose_;
};

}  // namespace rx
