#pragma once
// A bare WebSocket client on Boost.Beast for tests that need to say what no room client would: malformed or
// oversize text, half a frame, or nothing at all. Polled like the devices: nothing blocks.
#include <boost/asio/io_context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace servertest {

class RawWebSocket {
public:
    // Starts connecting to 127.0.0.1:port.
    explicit RawWebSocket(uint16_t port);

    void Poll();
    bool IsOpen() const { return open_ && !closed_; }
    bool Closed() const { return closed_; }
    // Nothing is read (and no ping answered) until this is called.
    void StartReading();
    void Send(std::string text);
    // Writes the start of a 1000-byte frame, then closes the socket.
    void SendPartOfAFrameAndVanish();

    const std::vector<std::string>& Received() const { return received_; }
    // The peer's close code, once it closed the connection with a close frame.
    std::optional<int> CloseCode() const { return closeCode_; }

private:
    void Read();
    void WriteNext();

    boost::asio::io_context io_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
    bool open_ = false;
    bool writing_ = false;
    bool reading_ = false;
    bool closed_ = false;
    std::vector<std::string> received_;
    std::optional<int> closeCode_;
};

}  // namespace servertest
