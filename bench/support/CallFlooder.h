#pragma once
// A load-tool client alone in a room of its own that sends empty remote calls as fast as its socket takes them,
// on a thread of its own with blocking writes, so the server sets the pace. It connects, says hello and creates
// its room when made. Beside a flood, a newcomer's wait for its welcome can be timed.
#include <boost/asio/io_context.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace bench {

class CallFlooder {
public:
    CallFlooder(uint16_t port, const std::string& room);
    ~CallFlooder();  // waits for the flood to end
    CallFlooder(const CallFlooder&) = delete;
    CallFlooder& operator=(const CallFlooder&) = delete;

    bool Ready() const { return ready_; }
    // Floods until `until`.
    void Start(std::chrono::steady_clock::time_point until);
    long Sent() const { return sent_; }

    // How long a new client waits, from its connect to the server's welcome, in microseconds; -1 when it got none.
    static double TimeWelcome(uint16_t port);

private:
    boost::asio::io_context io_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    bool ready_ = false;
    std::atomic<long> sent_{0};
    std::thread thread_;
};

}  // namespace bench
