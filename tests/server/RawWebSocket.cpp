/*
 * Keeps one WebSocket connection going as a chain of asynchronous operations whose handlers run
 * only inside Poll, on the caller's thread. The constructor queues the connect, whose handler
 * starts the handshake, whose handler starts the first write and, if asked for by then, the read
 * loop. After that, writes and reads each continue from their own handlers.
 */
#include "tests/server/RawWebSocket.h"

#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>

namespace servertest {
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

RawWebSocket::RawWebSocket(uint16_t port) : ws_(io_) {
    const tcp::endpoint server(boost::asio::ip::make_address("127.0.0.1"), port);
    beast::get_lowest_layer(ws_).async_connect(server, [this, port](beast::error_code error) {
        if (error) {
            closed_ = true;
            return;
        }
        ws_.async_handshake("127.0.0.1:" + std::to_string(port), "/", [this](beast::error_code error) {
            open_ = !error;
            closed_ = static_cast<bool>(error);
            if (open_) WriteNext();
            if (open_ && reading_) Read();
        });
    });
}

void RawWebSocket::Poll() {
    // A context that ran out of work stays stopped and runs no handlers, so it is restarted before
    // each poll.
    io_.restart();
    io_.poll();
}

void RawWebSocket::StartReading() {
    if (reading_) return;
    reading_ = true;
    if (open_) Read();
}

void RawWebSocket::Send(std::string text) {
    // Text sent before the handshake is done waits here; the handshake's handler starts it.
    outbox_.push_back(std::move(text));
    if (open_) WriteNext();
}

void RawWebSocket::SendPartOfAFrameAndVanish() {
    // FIN and text opcode; masked, 16-bit length 1000; the mask; 8 of the 1000 payload bytes.
    const unsigned char start[] = {0x81, 0xFE, 0x03, 0xE8, 1, 2, 3, 4, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    beast::error_code ignored;
    boost::asio::write(beast::get_lowest_layer(ws_).socket(), boost::asio::buffer(start), ignored);
    beast::get_lowest_layer(ws_).socket().close(ignored);
    closed_ = true;
}

void RawWebSocket::Read() {
    ws_.async_read(buffer_, [this](beast::error_code error, size_t) {
        if (error) {
            if (error == websocket::error::closed) closeCode_ = ws_.reason().code;
            closed_ = true;
            return;
        }
        received_.push_back(beast::buffers_to_string(buffer_.data()));
        buffer_.consume(buffer_.size());
        Read();
    });
}

void RawWebSocket::WriteNext() {
    // Beast allows one text write at a time on a stream, so the rest wait until the handler clears
    // the flag.
    if (writing_ || outbox_.empty() || closed_) return;
    writing_ = true;
    ws_.text(true);
    // The buffer only refers to the string, so it must stay in the outbox until the handler runs;
    // push_back on a deque leaves it in place.
    ws_.async_write(boost::asio::buffer(outbox_.front()), [this](beast::error_code error, size_t) {
        writing_ = false;
        outbox_.pop_front();
        if (!error) WriteNext();
    });
}

}  // namespace servertest
