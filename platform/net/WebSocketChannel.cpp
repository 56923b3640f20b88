/*
 * Carries text messages over one WebSocket, started by Accept on a server or Connect on a client.
 * Both lead through OnHandshake to Open, which starts three activities side by side: reading,
 * writing from outbox_, and a timer that watches for silence. The asynchronous handlers hold a
 * shared pointer to the channel, so a shared_ptr must own it before it is started. ended_ is
 * final: Fail sets it before the link opens, End otherwise, and the read, write and watch steps
 * check it. The state has no lock, so calls must not overlap the handlers.
 */
#include "platform/net/WebSocketChannel.h"

#include <boost/asio/post.hpp>

#include "platform/engine/Log.h"

namespace net {
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

namespace {

// Code 1001 with the reason "going away" gives "1001 going away"; without a reason the number
// stands alone.
std::string Describe(const websocket::close_reason& reason) {
    std::string text = std::to_string(reason.code);
    if (!reason.reason.empty()) text += " " + std::string(reason.reason.data(), reason.reason.size());
    return text;
}

}  // namespace

WebSocketChannel::WebSocketChannel(tcp::socket socket, const WebSocketSettings& settings)
    : settings_(settings),
      ws_(std::move(socket)),
      resolver_(ws_.get_executor()),
      watchTimer_(ws_.get_executor()) {}

WebSocketChannel::WebSocketChannel(boost::asio::io_context& io, const WebSocketSettings& settings)
    : settings_(settings), ws_(io), resolver_(io), watchTimer_(io) {}

void WebSocketChannel::Accept(Opened opened) {
    opened_ = std::move(opened);
    SendSmallMessagesAtOnce();
    LimitHandshakes();
    ws_.async_accept([self = shared_from_this()](beast::error_code error) { self->OnHandshake(error, "handshake"); });
}

void WebSocketChannel::Connect(const NetworkAddress& address, Opened opened) {
    opened_ = std::move(opened);
    host_ = address.ToString();
    resolver_.async_resolve(
        address.host, std::to_string(address.port),
        [self = shared_from_this()](beast::error_code error, const tcp::resolver::results_type& endpoints) {
            self->OnResolved(error, endpoints);
        });
}

void WebSocketChannel::OnResolved(const beast::error_code& error, const tcp::resolver::results_type& endpoints) {
    // With ended_ set, OnHandshake returns at once, so a lookup that finishes after Fail reports
    // nothing a second time.
    if (ended_ || error) return OnHandshake(error, "name lookup");
    // This timer covers the TCP connect only; it has to be off before the WebSocket's own limits
    // take over.
    beast::get_lowest_layer(ws_).expires_after(settings_.silenceLimit);
    beast::get_lowest_layer(ws_).async_connect(
        endpoints, [self = shared_from_this()](beast::error_code error, const tcp::endpoint&) {
            if (self->ended_ || error) return self->OnHandshake(error, "connect");
            beast::get_lowest_layer(self->ws_).expires_never();  // the WebSocket keeps its own time limits
            self->SendSmallMessagesAtOnce();
            self->LimitHandshakes();
            self->ws_.async_handshake(self->host_, "/",
                                      [self](beast::error_code error) { self->OnHandshake(error, "handshake"); });
        });
}

void WebSocketChannel::SendSmallMessagesAtOnce() {
    // Remote calls are small and must leave when sent, not wait for the peer's delayed acknowledgement.
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
}

void WebSocketChannel::LimitHandshakes() {
    // The middle value turns the idle limit off and the last one the automatic pings: once open,
    // OnWatch does both jobs.
    ws_.set_option(websocket::stream_base::timeout{settings_.silenceLimit, websocket::stream_base::none(), false});
}

void WebSocketChannel::OnHandshake(const beast::error_code& error, const char* step) {
    if (ended_) return;
    if (error)
        Fail(std::string(step) + " failed: " + error.message());
    else
        Open();
}

void WebSocketChannel::Open() {
    open_ = true;
    Heard();
    lastWatch_ = lastHeard_;
    ws_.read_message_max(settings_.maxMessageBytes);
    ws_.text(true);
    ws_.auto_fragment(false);  // one frame, and on a server one gathered socket write, per message
    // Pings, pongs and closes count as signs of life too. The callback takes a plain this because
    // ws_ is a member and keeps the callback; a shared pointer here would keep the channel alive
    // forever.
    ws_.control_callback([this](websocket::frame_type, beast::string_view) { Heard(); });
    Read();
    // Send accepts messages before the link is open and only queues them; this starts them off.
    WriteNext();
    Watch();
    // Moved out before the call, so it runs once at most and what it captured is released
    // afterwards. An empty text means success.
    if (auto opened = std::exchange(opened_, {})) opened({});
}

// Reports through opened_ rather than callbacks_.ended. The report is posted, so it never runs
// inside the Connect, Close or Abort call that led here, and ended_ is set first so that the
// cancelled operations stay quiet.
void WebSocketChannel::Fail(const std::string& failure) {
    ended_ = true;
    resolver_.cancel();
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
    boost::asio::post(ws_.get_executor(), [self = shared_from_this(), failure] {
        if (auto opened = std::exchange(self->opened_, {})) opened(failure);
    });
}

std::string WebSocketChannel::LocalAddress() const {
    boost::system::error_code error;
    const auto local = ws_.next_layer().socket().local_endpoint(error);
    if (error || !local.address().is_v4()) return {};
    return local.address().to_string();
}

bool WebSocketChannel::Send(std::shared_ptr<const std::string> text) {
    // An oversized message is only refused; the link and what is already queued go on.
    if (text->size() > settings_.maxMessageBytes) {
        engine::Log::Warning("WebSocket: a message of ", text->size(), " bytes is over the limit of ",
                             settings_.maxMessageBytes, " and was not sent");
        return false;
    }
    if (closing_ || ended_) return false;
    queuedBytes_ += text->size();
    outbox_.push_back(std::move(text));
    // The new message is counted first: with a limit of 100 bytes and 90 queued, one of 20 makes
    // 110 and ends the link. Bytes being written still count, as OnWritten subtracts them.
    if (queuedBytes_ > settings_.maxQueuedBytes) {
        End({false, "the peer does not read what it is sent (" + std::to_string(queuedBytes_) +
                        " bytes queued, the limit is " + std::to_string(settings_.maxQueuedBytes) + ")"});
        return false;
    }
    if (open_) WriteNext();
    return true;
}

void WebSocketChannel::Close(websocket::close_reason reason) {
    if (closing_ || ended_) return;
    if (!open_) return Fail("closed before it opened");
    // From here Send refuses new messages, but those already queued still go out, since WriteNext
    // starts the close only when outbox_ is empty.
    closing_ = true;
    closeReason_ = reason;
    WriteNext();
}

void WebSocketChannel::Abort() {
    if (ended_) return;
    if (!open_) return Fail("aborted before it opened");
    End({false, "dropped without a goodbye"});
}

// For an owner that goes away first: the link itself is not closed, but nothing it does later
// reaches the owner.
void WebSocketChannel::Detach() {
    callbacks_ = {};
    opened_ = {};
}

void WebSocketChannel::Read() {
    ws_.async_read(readBuffer_, [self = shared_from_this()](beast::error_code error, size_t) { self->OnRead(error); });
}

void WebSocketChannel::OnRead(const beast::error_code& error) {
    if (ended_) return;
    // After our own Close this is the expected outcome, and the handler of async_close may report
    // it as well; End keeps whichever comes first.
    if (error == websocket::error::closed)
        return End(closing_ ? WebSocketEnd{false, "closed"}
                            : WebSocketEnd{true, "closed by the peer (" + Describe(ws_.reason()) + ")"});
    if (error == websocket::error::message_too_big) return End({false, "a message over the size limit arrived"});
    if (error) return End({false, "link lost: " + error.message()});
    Heard();
    // The owner reads the text in place; the buffer is reused for the next message.
    const std::string_view text(static_cast<const char*>(readBuffer_.data().data()), readBuffer_.size());
    // The view points into readBuffer_ and is valid only until the callback returns; a text needed
    // longer must be copied.
    if (callbacks_.message) callbacks_.message(text);
    readBuffer_.consume(readBuffer_.size());
    // The callback may have ended the link, for instance through Abort.
    if (!ended_) Read();
}

void WebSocketChannel::WriteNext() {
    // Beast allows one write at a time, so writing_ guards both the message and the close;
    // OnWritten calls back here for the next one.
    if (writing_ || ended_) return;
    if (!outbox_.empty()) {
        writing_ = true;
        // The buffer refers to the string at the front of outbox_, which therefore stays queued
        // until OnWritten.
        ws_.async_write(boost::asio::buffer(*outbox_.front()),
                        [self = shared_from_this()](beast::error_code error, size_t) { self->OnWritten(error); });
    } else if (closing_) {
        writing_ = true;
        ws_.async_close(closeReason_, [self = shared_from_this()](beast::error_code error) {
            self->writing_ = false;
            self->End({false, error ? "close failed: " + error.message() : "closed"});
        });
    }
}

void WebSocketChannel::OnWritten(const beast::error_code& error) {
    writing_ = false;
    // A close from the peer ends writing; the read reports it.
    if (error == websocket::error::closed || error == boost::asio::error::operation_aborted) return;
    if (error) return End({false, "write failed: " + error.message()});
    queuedBytes_ -= outbox_.front()->size();
    outbox_.pop_front();
    WriteNext();
}

void WebSocketChannel::Watch() {
    // With a limit of 20 s the timer ticks every 5 s: a ping goes out from 10 s of quiet, silent
    // is called at 20 s, and the link ends at 40 s. A tick more than 10 s after the previous one
    // restarts the count.
    watchTimer_.expires_after(settings_.silenceLimit / 4);
    watchTimer_.async_wait([self = shared_from_this()](beast::error_code error) {
        if (!error) self->OnWatch();
    });
}

void WebSocketChannel::OnWatch() {
    if (ended_) return;
    const Clock::time_point now = Clock::now();
    // A late tick means this process did not run for a while (a long frame): the peer is not blamed for it.
    if (now - lastWatch_ > settings_.silenceLimit / 2) Heard();
    lastWatch_ = now;
    const Clock::duration quiet = now - lastHeard_;
    if (quiet >= 2 * settings_.silenceLimit) return End({false, "nothing heard from the peer"});
    const bool silent = quiet >= settings_.silenceLimit;
    // Called once per silence; reportedSilence_ falls back to false when the peer is heard again.
    if (silent && !reportedSilence_ && callbacks_.silent) callbacks_.silent();
    reportedSilence_ = silent;
    // ended_ is checked again because the silent callback may have ended the link. The pong
    // reaches Heard through the control callback.
    if (quiet >= settings_.silenceLimit / 2 && !pinging_ && !closing_ && !ended_) {
        pinging_ = true;
        ws_.async_ping({}, [self = shared_from_this()](beast::error_code) { self->pinging_ = false; });
    }
    Watch();
}

// The first reason wins and later calls do nothing. The report is posted, so the owner is not
// called back inside its own Send or Abort. Clearing callbacks_ afterwards releases whatever they
// captured.
void WebSocketChannel::End(WebSocketEnd end) {
    if (ended_) return;
    ended_ = true;
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
    watchTimer_.cancel();
    boost::asio::post(ws_.get_executor(), [self = shared_from_this(), end = std::move(end)] {
        if (auto ended = std::exchange(self->callbacks_.ended, {})) ended(end);
        self->callbacks_ = {};
    });
}

}  // namespace net
