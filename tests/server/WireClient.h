#pragma once
// A blocking WebSocket client for floods and for frames no room client sends: the opening handshake through
// Beast, then frames written as bytes made here (masked with a zero key, so a flood can be built once and written
// many times), and messages read one at a time, each read with a deadline (a server that never answers fails the
// test at once instead of hanging it). Used by one thread at a time, but for Shutdown.
#include <boost/asio/io_context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace servertest {

class WireClient {
public:
    enum Opcode : uint8_t { kText = 1, kClose = 8, kPing = 9 };

    // Connects to 127.0.0.1:port and shakes hands; a `receiveBufferBytes` above 0 shrinks the socket's receive
    // buffer first, so a client that reads nothing holds up the server's writes sooner.
    explicit WireClient(uint16_t port, int receiveBufferBytes = 0);

    bool Open() const { return open_; }
    // One final client frame.
    static std::string Frame(Opcode opcode, std::string_view payload);
    // Writes `bytes` whole; false once the server has closed the connection.
    bool Write(std::string_view bytes);
    bool SendText(std::string_view text) { return Write(Frame(kText, text)); }
    // How long a read waits for the server by default; generous for a loaded machine and a sanitizer build.
    static constexpr std::chrono::milliseconds kReadLimit{5000};
    void LimitReads(std::chrono::milliseconds limit) { readLimit_ = limit; }
    // The next message (pings are answered meanwhile); nothing once the connection is closed, or when none came
    // within the read limit, which fails the test and closes the connection.
    std::optional<std::string> Read();
    // Reads until a message starting with `start` came, within the read limit in all; false when the connection
    // ended first or the time ran out (which fails the test).
    bool ReadUntil(std::string_view start);

    static constexpr std::string_view kHello =
        R"({"type":"hello","appId":"quiz","gameVersion":"1","deviceKey":"wire-client-device-1"})";
    static std::string JoinOrCreate(const std::string& room, const std::string& nickName);
    // Ends both directions of the socket, from any thread: a Write or Read blocked in another thread returns.
    void Shutdown();
    // The server's close code, once it closed with a close frame.
    std::optional<int> CloseCode() const { return closeCode_; }

private:
    // The next message, or nothing when the connection ended or `deadline` passed (`awaited` names in the failure
    // what was waited for).
    std::optional<std::string> ReadBy(std::chrono::steady_clock::time_point deadline, std::string_view awaited);

    boost::asio::io_context io_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::beast::flat_buffer buffer_;
    bool open_ = false;
    std::chrono::milliseconds readLimit_ = kReadLimit;
    std::optional<int> closeCode_;
};

// Checks `done` every few milliseconds until it holds; false when `limit` passed first.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace servertest
