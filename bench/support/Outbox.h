#pragma once
// The texts waiting for one load-tool socket, written one at a time in the order they were queued. Once the
// owner's `stopped` flag is set (its socket failed), nothing more is written.
#include <boost/asio/buffer.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <string>

namespace bench {

class Outbox {
public:
    using Stream = boost::beast::websocket::stream<boost::beast::tcp_stream>;

    Outbox(Stream& ws, const bool& stopped) : ws_(ws), stopped_(stopped) {}

    void Send(std::string text) {
        queue_.push_back(std::move(text));
        WriteNext();
    }

private:
    void WriteNext() {
        if (writing_ || queue_.empty() || stopped_) return;
        writing_ = true;
        ws_.async_write(boost::asio::buffer(queue_.front()), [this](boost::beast::error_code error, size_t) {
            writing_ = false;
            queue_.pop_front();
            if (!error) WriteNext();
        });
    }

    Stream& ws_;
    const bool& stopped_;
    std::deque<std::string> queue_;
    bool writing_ = false;
};

}  // namespace bench
