#pragma once
// A static event of a class: listeners add and remove themselves; raising calls every listener.
//   using TimerFinish = void();
//   static engine::Event<TimerFinish> timerFinished;
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/ListenerList.h"

namespace engine {

using EventToken = uint64_t;

template <class Signature> class Event;

template <class... Args>
class Event<void(Args...)> {
public:
    EventToken Add(std::function<void(Args...)> listener) { return listeners_.Add(std::move(listener)); }
    bool Remove(EventToken token) { return listeners_.Remove(token); }
    // Adds a listener that leaves when `owner` is destroyed.
    EventToken Listen(Component& owner, std::function<void(Args...)> listener) {
        const EventToken token = Add(std::move(listener));
        owner.AddCleanup([this, token] { Remove(token); });
        return token;
    }
    void Raise(Args... args) { listeners_.Raise(args...); }
    void operator()(Args... args) { Raise(args...); }
    size_t ListenerCount() const { return listeners_.Count(); }

private:
    ListenerList<void(Args...)> listeners_;
};

}  // namespace engine
