/*
 * Takes one chat link from opened socket to counted receipts. Each step waits for the server's
 * answer to the one before: the connect message goes out once the socket is open, the subscription
 * once the connect is confirmed, and the link counts as ready once the subscription is. Published
 * lines carry their own send time, so the receiving peer needs no shared table to time them.
 */
#include "bench/support/ChatLoadPeer.h"

#include <cstdlib>

#include "platform/net/chat/ChatMessageCodec.h"

namespace bench {

using Clock = std::chrono::steady_clock;

constexpr size_t kLineBytes = 48;

void ChatLoadPeer::Connect(uint16_t port, std::string nickName, std::string channel, const std::string& token) {
    nickName_ = std::move(nickName);
    channel_ = std::move(channel);
    Open(port, [this, token] { Send(net::msg::ChatConnect{"quiz-load", "1", nickName_, token}); });
}

void ChatLoadPeer::Publish(int others) {
    if (HasFailed()) return;
    const Clock::time_point now = Clock::now();
    std::string line = std::to_string(now.time_since_epoch().count()) + " ";
    // The space ends the number for the reader's atoll, and the padding gives every line the same
    // 48 bytes however many digits the tick count has.
    line.resize(kLineBytes, 'x');
    Send(net::msg::ChatPublish{channel_, line});
    // Judged by the same instant that is written in the line, so sender and receivers agree on
    // whether it belongs to the window.
    if (tally_.InWindow(now)) tally_.expectedChatReceipts += others;
}

void ChatLoadPeer::Send(const net::msg::ChatClientMessage& message) {
    SendText(net::EncodeChatMessage(message));
}

void ChatLoadPeer::OnMessage(std::string_view text, Clock::time_point arrived) {
    std::string error;
    const auto message = net::DecodeChatServerMessage(text, error);
    if (!message) return;
    if (std::holds_alternative<net::msg::ChatConnected>(*message)) {
        Send(net::msg::ChatSubscribe{{channel_}});
    } else if (std::holds_alternative<net::msg::ChatSubscribed>(*message)) {
        ++tally_.chatReady;
    } else if (std::holds_alternative<net::msg::ChatDisconnected>(*message)) {
        Fail();
    } else if (const auto* lines = std::get_if<net::msg::ChatMessages>(&*message)) {
        for (size_t i = 0; i < lines->messages.size(); ++i) {
            if (lines->senders[i] == nickName_) continue;  // the server hands a line back to its sender too
            const Clock::time_point sent{Clock::duration{std::atoll(lines->messages[i].c_str())}};
            if (tally_.InWindow(sent))
                tally_.chatLatenciesUs.push_back(std::chrono::duration<double, std::micro>(arrived - sent).count());
        }
    }
}

}  // namespace bench
