#pragma once
// A chat link in process to a ChatCore: requests reach the core inside the call, what it sends waits for a poll.
#include <optional>
#include <utility>
#include <vector>

#include "platform/net/ChatCore.h"
#include "platform/net/ChatLink.h"

namespace net {

class EmbeddedChatLink : public ChatLink {
public:
    explicit EmbeddedChatLink(ChatCore& core) : core_(core) {}
    ~EmbeddedChatLink() override { Close(); }

    void Open() override;
    void Transmit(const msg::ChatClientMessage& message) override;
    void Close() override;
    std::vector<msg::ChatServerMessage> Poll() override { return std::exchange(inbox_, {}); }

private:
    ChatCore& core_;
    std::optional<ConnectionId> link_;
    std::vector<msg::ChatServerMessage> inbox_;
};

}  // namespace net
