/*
 * Runs a link as a chain of asynchronous steps: TCP connect, WebSocket handshake, then a loop in
 * which each finished read starts the next. A failed connect, handshake or read goes to Fail and
 * starts no further step. The handlers capture this, so the link must outlive its pending
 * operations.
 */
#include "bench/support/LoadLink.h"

#include <boost/asio/ip/tcp.hpp>

namespace bench {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

void LoadLink::Open(uint16_t port, std::function<void()> opened) {
    const tcp::endpoint server(asio::ip::make_address("127.0.0.1"), port);
    beast::get_lowest_layer(ws_).async_connect(server, [this, port, opened](beast::error_code error) {
        if (error) return Fail();
        // Nagle's algorithm off on the tool's side, so that only the server's own delays are measured.
        beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), error);
        ws_.async_handshake("127.0.0.1:" + std::to_string(port), "/", [this, opened](beast::error_code error) {
            if (error) return Fail();
            ws_.text(true);
            ws_.auto_fragment(false);
            Read();
            opened();
        });
    });
}

void LoadLink::Close() {
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
}

void LoadLink::Fail() {
    if (failed_) return;
    failed_ = true;
    Failed();
}

void LoadLink::Read() {
    ws_.async_read(buffer_, [this](beast::error_code error, size_t) {
        if (error) return Fail();
        const auto arrived = std::chrono::steady_clock::now();
        OnMessage({static_cast<const char*>(buffer_.data().data()), buffer_.size()}, arrived);
        // OnMessage got a view into this buffer, so the text is valid only until here; a subclass
        // that needs it longer must copy it.
        buffer_.consume(buffer_.size());
        Read();
    });
}

}  // namespace bench
