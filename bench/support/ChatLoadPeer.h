#pragma once
// The chat side of one load-tool client: a WebSocket of its own to quiz-server that presents the chat token its
// room connection got, subscribes to its room's channel and then writes a line whenever asked, each line carrying
// the time it was queued; the lines of the others are timed when they arrive. The peers run on an io_context of
// their own, on a thread of its own, so the load tool's two halves do not wait for each other: Connect, Publish
// and Close may be called from any thread.
#include <boost/asio/io_context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/net/ChatMessages.h"

namespace bench {

struct ChatTally {
    std::atomic<int> ready = 0;  // subscribed to their room's channel
    std::atomic<int> failed = 0;
    std::atomic<bool> measuring = false;
    std::vector<double> latenciesUs;  // written on the peers' thread only
};

class ChatLoadPeer {
public:
    ChatLoadPeer(boost::asio::io_context& io, ChatTally& tally) : ws_(io), tally_(tally) {}

    void Connect(uint16_t port, std::string nickName, std::string channel, std::string token);
    void Publish();
    void Close();

private:
    void Open(uint16_t port, const std::string& token);
    void Send(const net::msg::ChatClientMessage& message);
    void WriteNext();
    void Read();
    void OnMessage(const std::string& text, std::chrono::steady_clock::time_point arrived);
    void Fail();

    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
    ChatTally& tally_;
    std::string nickName_, channel_;
    bool writing_ = false;
    bool failed_ = false;
};

}  // namespace bench
