#pragma once
// A link in process to the core of a service beside the room core (text chat or voice): requests reach the core
// inside the call, what it sends waits for a poll. `Goodbye` is the core's last message to a link it ends.
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "platform/net/room/RoomTypes.h"

namespace net {

template <class Link, class Core, class Goodbye>
class EmbeddedServiceLink : public Link {
public:
    explicit EmbeddedServiceLink(Core& core) : core_(core) {}
    ~EmbeddedServiceLink() override { Close(); }

    void Open() override {
        Close();
        link_ = core_.Open([this](const auto& outgoing) {
            const typename Link::ServerMessage& message = outgoing.Message();
            // The core's goodbye ends the link: it has forgotten it already.
            if (std::holds_alternative<Goodbye>(message)) link_.reset();
            inbox_.push_back(message);
        });
    }
    void Transmit(const typename Link::ClientMessage& message) override {
        if (link_) core_.Receive(*link_, message);
    }
    void Close() override {
        if (link_) core_.Close(*std::exchange(link_, std::nullopt));
        inbox_.clear();
    }
    std::vector<typename Link::ServerMessage> Poll() override { return std::exchange(inbox_, {}); }

private:
    Core& core_;
    std::optional<ConnectionId> link_;
    std::vector<typename Link::ServerMessage> inbox_;
};

}  // namespace net
