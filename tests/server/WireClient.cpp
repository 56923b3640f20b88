/*
 * Opens a connection with Beast's blocking handshake, then writes straight to the socket below the
 * WebSocket layer, so the caller decides each byte of a frame. Reading still goes through Beast,
 * as an asynchronous read run to its end on the client's own context. Read gives each message a
 * fresh deadline, while ReadUntil spends a single one on all the messages it passes over.
 */
#include "tests/server/WireClient.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <thread>

namespace servertest {
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

WireClient::WireClient(uint16_t port, int receiveBufferBytes) : ws_(io_) {
    tcp::socket& socket = beast::get_lowest_layer(ws_).socket();
    beast::error_code error;
    // Opened by hand, because the receive buffer has to be set before connecting: TCP settles its
    // window scaling during the connect.
    socket.open(tcp::v4(), error);
    if (!error && receiveBufferBytes > 0)
        socket.set_option(boost::asio::socket_base::receive_buffer_size(receiveBufferBytes), error);
    if (!error) socket.connect({boost::asio::ip::make_address("127.0.0.1"), port}, error);
    if (!error) ws_.handshake("127.0.0.1:" + std::to_string(port), "/", error);
    // Each step runs only if those before it succeeded, so one error code answers for all of them.
    open_ = !error;
}

std::string WireClient::Frame(Opcode opcode, std::string_view payload) {
    // The high bit marks a final frame: a text frame starts with 0x81, a ping with 0x89.
    std::string frame{static_cast<char>(0x80 | opcode)};
    const size_t size = payload.size();
    // The high bit of the length byte says the frame is masked. 5 bytes give 0x85; 1000 bytes give
    // 0xFE, then 0x03 0xE8; above 65535 the length takes 8 bytes, highest first.
    if (size < 126) {
        frame += static_cast<char>(0x80 | size);
    } else if (size <= 0xFFFF) {
        frame += {static_cast<char>(0x80 | 126), static_cast<char>(size >> 8), static_cast<char>(size)};
    } else {
        frame += static_cast<char>(0x80 | 127);
        for (int i = 0; i < 8; ++i) frame += static_cast<char>(uint64_t{size} >> (56 - 8 * i));
    }
    frame.append(4, '\0');  // the mask key: zero, which leaves the payload as it is
    frame += payload;
    return frame;
}

bool WireClient::Write(std::string_view bytes) {
    beast::error_code error;
    boost::asio::write(beast::get_lowest_layer(ws_).socket(), boost::asio::buffer(bytes.data(), bytes.size()), error);
    return !error;
}

void WireClient::Shutdown() {
    ::shutdown(beast::get_lowest_layer(ws_).socket().native_handle(), SHUT_RDWR);
}

std::optional<std::string> WireClient::ReadBy(std::chrono::steady_clock::time_point deadline,
                                              std::string_view awaited) {
    // Beast appends to the buffer, so the previous message has to go first.
    buffer_.clear();
    // Beast's stream keeps a deadline for asynchronous reads only: the read runs on this thread's own context.
    beast::get_lowest_layer(ws_).expires_at(deadline);
    beast::error_code error;
    // Capturing the local error is sound because run() returns only after this handler has run.
    ws_.async_read(buffer_, [&error](beast::error_code result, size_t) { error = result; });
    io_.restart();
    io_.run();
    if (error == beast::error::timeout)
        ADD_FAILURE() << "quiz-server sent nothing within " << readLimit_.count() << " ms while the client waited for "
                      << awaited << " (the connection is closed)";
    if (error) {
        // The close code exists only when the peer sent a close frame; a timeout or a lost
        // connection leaves it unset.
        if (error == websocket::error::closed) closeCode_ = ws_.reason().code;
        return std::nullopt;
    }
    return beast::buffers_to_string(buffer_.data());
}

std::optional<std::string> WireClient::Read() {
    return ReadBy(std::chrono::steady_clock::now() + readLimit_, "a message");
}

bool WireClient::ReadUntil(std::string_view start) {
    // Taken once, so a server that keeps sending other messages cannot stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + readLimit_;
    const std::string awaited = "a message starting with " + std::string(start);
    for (std::optional<std::string> text = ReadBy(deadline, awaited); text; text = ReadBy(deadline, awaited))
        if (text->starts_with(start)) return true;
    return false;
}

std::string WireClient::JoinOrCreate(const std::string& room, const std::string& nickName) {
    // The names go into the JSON unescaped, so they must hold no quotes or backslashes.
    return R"({"type":"joinOrCreateRoom","name":")" + room +
           R"(","options":{"visible":true,"maxPlayers":0,"customProperties":{},"lobbyListedKeys":[]},"nickName":")" +
           nickName + R"("})";
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is checked before the time, so one that already holds succeeds even with a
    // limit of zero.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace servertest
