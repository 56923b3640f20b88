#pragma once
// The chat side of one load-tool client: a link of its own to quiz-server (LoadLink) that presents the chat token
// its room connection got, subscribes to its room's channel and then writes a line whenever asked, each line
// carrying the time it was queued; the lines of the others are timed when they arrive.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "bench/support/LoadLink.h"
#include "bench/support/LoadTally.h"
#include "platform/net/chat/ChatMessages.h"

namespace bench {

class ChatLoadPeer : public LoadLink {
public:
    ChatLoadPeer(const boost::asio::any_io_executor& executor, LoadTally& tally) : LoadLink(executor), tally_(tally) {}

    void Connect(uint16_t port, std::string nickName, std::string channel, const std::string& token);
    // Writes one line; inside the measured window it counts a receipt for each of the `others` in the room.
    void Publish(int others);

private:
    void Send(const net::msg::ChatClientMessage& message);
    void OnMessage(std::string_view text, std::chrono::steady_clock::time_point arrived) override;
    void Failed() override { ++tally_.chatFailed; }

    LoadTally& tally_;
    std::string nickName_, channel_;
};

}  // namespace bench
