#pragma once
// The chat side of one load-tool client: a WebSocket of its own to quiz-server that presents the chat token its
// room connection got, subscribes to its room's channel and then writes a line whenever asked, each line carrying
// the time it was queued; the lines of the others are timed when they arrive. A peer runs on its client's
// executor, so every call comes from that client's thread and the tool's threads share no chat state.
#include <boost/asio/any_io_executor.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "bench/support/LoadTally.h"
#include "bench/support/Outbox.h"
#include "platform/net/ChatMessages.h"

namespace bench {

class ChatLoadPeer {
public:
    ChatLoadPeer(const boost::asio::any_io_executor& executor, LoadTally& tally)
        : ws_(executor), outbox_(ws_, failed_), tally_(tally) {}

    void Connect(uint16_t port, std::string nickName, std::string channel, const std::string& token);
    // Writes one line; inside the measured window it counts a receipt for each of the `others` in the room.
    void Publish(int others);
    void Close();

private:
    void Send(const net::msg::ChatClientMessage& message);
    void Read();
    void OnMessage(std::string_view text, std::chrono::steady_clock::time_point arrived);
    void Fail();

    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::beast::flat_buffer buffer_;
    Outbox outbox_;  // writes nothing once failed_ is set
    LoadTally& tally_;
    std::string nickName_, channel_;
    bool failed_ = false;
};

}  // namespace bench
