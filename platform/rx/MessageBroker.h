/*
 * Routes messages by type: a map keeps one listener list per message type, created by the first
 * Receive for it. The lists take untyped pointers, and each handler is wrapped in a cast back to
 * the type that keys its list.
 */
#pragma once
// The app-wide message broker: Publish delivers a message to every current subscriber of its type,
// on the calling (main) thread, before it returns.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/ListenerList.h"
#include "platform/rx/Subscription.h"

namespace rx {

class MessageBroker {
public:
    static MessageBroker& Default();

    template <class T>
    void Publish(const T& message) {
        // The key is the static type T, so a derived message published through a base reference
        // reaches the base type's subscribers.
        auto it = channels_.find(std::type_index(typeid(T)));
        if (it != channels_.end()) it->second->Raise(static_cast<const void*>(&message));
    }

    template <class T>
    Subscription Receive(std::function<void(const T&)> handler) {
        auto& channel = channels_[std::type_index(typeid(T))];
        if (!channel) channel = std::make_shared<Channel>();
        const auto id = channel->Add([handler = std::move(handler)](const void* m) { handler(*static_cast<const T*>(m)); });
        // Holds the channel weakly, so disposing after the broker is gone does nothing.
        return Subscription([weak = std::weak_ptr<Channel>(channel), id] {
            if (auto c = weak.lock()) c->Remove(id);
        });
    }

    template <class T>
    size_t SubscriberCount() const {
        auto it = channels_.find(std::type_index(typeid(T)));
        return it == channels_.end() ? 0 : it->second->Count();
    }

private:
    using Channel = engine::ListenerList<void(const void*)>;
    std::unordered_map<std::type_index, std::shared_ptr<Channel>> channels_;
};

}  // namespace rx
