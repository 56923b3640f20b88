#pragma once
// A load-tool WebSocket of its own to quiz-server beside a client's room connection (a chat or a voice link):
// it connects with Nagle's algorithm off, writes through an Outbox and hands every text it reads, with the time
// it arrived, to OnMessage. It runs on its client's executor, so the tool's threads share no link state.
#include <boost/asio/any_io_executor.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "bench/support/Outbox.h"

namespace bench {

class LoadLink {
public:
    explicit LoadLink(const boost::asio::any_io_executor& executor) : ws_(executor), outbox_(ws_, failed_) {}
    virtual ~LoadLink() = default;
    LoadLink(const LoadLink&) = delete;
    LoadLink& operator=(const LoadLink&) = delete;

    void Close();

protected:
    // Connects to 127.0.0.1:port; `opened` runs once the handshake is done, Failed() when it fails.
    void Open(uint16_t port, std::function<void()> opened);
    void SendText(std::string text) { outbox_.Send(std::move(text)); }
    bool HasFailed() const { return failed_; }
    // Marks the link failed (nothing more is written); the subclass counts it once.
    void Fail();

    virtual void OnMessage(std::string_view text, std::chrono::steady_clock::time_point arrived) = 0;
    virtual void Failed() = 0;

private:
    void Read();

    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::beast::flat_buffer buffer_;
    Outbox outbox_;  // writes nothing once failed_ is set
    bool failed_ = false;
};

}  // namespace bench
