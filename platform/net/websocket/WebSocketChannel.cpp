#include "platform/net/websocket/WebSocketChannel.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include "platform/engine/Log.h"
#include "platform/net/ClientLog.h"

namespace net {
namespace http = boost::beast::http;
namespace frame = websocket_frame;
namespace handshake = websocket_handshake;
using tcp = boost::asio::ip::tcp;
using Kind = WebSocketFrameReader::Event::Kind;

namespace {

// Room made for each read; a frame that needs more gets room for all of it.
constexpr size_t kReadChunk = 4096;
// A read buffer grown past this for a large message is given back once it is empty.
constexpr size_t kKeptReadBytes = 16 * 1024;

const std::shared_ptr<const std::string>& NoPayload() {
    static const auto empty = std::make_shared<const std::string>();
    return empty;
}

}  // namespace

WebSocketChannel::WebSocketChannel(tcp::socket socket, const WebSocketSettings& settings)
    : settings_(settings),
      peer_(Peer::Client),
      socket_(std::move(socket)),
      resolver_(socket_.get_executor()),
      watchTimer_(socket_.get_executor()),
      reader_(peer_, settings.maxMessageBytes),
      outbox_(peer_ == Peer::Server) {}

WebSocketChannel::WebSocketChannel(boost::asio::io_context& io, const WebSocketSettings& settings)
    : settings_(settings),
      peer_(Peer::Server),
      socket_(io),
      resolver_(io),
      watchTimer_(io),
      reader_(peer_, settings.maxMessageBytes),
      outbox_(peer_ == Peer::Server) {}

void WebSocketChannel::Start(Opened opened, const char* step) {
    opened_ = std::move(opened);
    step_ = step;
    startedAt_ = Clock::now();
    Watch();
}

void WebSocketChannel::Accept(Opened opened) {
    Start(std::move(opened), "handshake");
    SendSmallMessagesAtOnce();
    auto request = std::make_shared<handshake::Request>();
    http::async_read(socket_, readBuffer_, *request,
                     [self = shared_from_this(), request](const boost::system::error_code& error, size_t) {
                         if (self->StepDone(error)) self->AnswerHandshake(*request);
                     });
}

void WebSocketChannel::AnswerHandshake(const handshake::Request& request) {
    std::string refused;
    auto response = std::make_shared<handshake::Response>(handshake::Answer(request, refused));
    http::async_write(socket_, *response,
                      [self = shared_from_this(), response, refused](const boost::system::error_code& error, size_t) {
                          if (!self->StepDone(error)) return;
                          if (!refused.empty()) return self->Fail("handshake failed: " + refused);
                          self->Open();
                      });
}

void WebSocketChannel::Connect(const NetworkAddress& address, Opened opened) {
    host_ = address.ToString();
    Start(std::move(opened), "name lookup");
    resolver_.async_resolve(address.host, std::to_string(address.port),
                            [self = shared_from_this()](const boost::system::error_code& error,
                                                        const tcp::resolver::results_type& endpoints) {
                                if (self->StepDone(error)) self->OnResolved(endpoints);
                            });
}

void WebSocketChannel::OnResolved(const tcp::resolver::results_type& endpoints) {
    step_ = "connect";
    boost::asio::async_connect(socket_, endpoints,
                               [self = shared_from_this()](const boost::system::error_code& error, const tcp::endpoint&) {
                                   if (self->StepDone(error)) self->Handshake();
                               });
}

void WebSocketChannel::Handshake() {
    step_ = "handshake";
    SendSmallMessagesAtOnce();
    auto key = std::make_shared<std::string>();
    auto request = std::make_shared<handshake::Request>(handshake::MakeRequest(host_, *key));
    http::async_write(socket_, *request, [self = shared_from_this(), request, key](const boost::system::error_code& error,
                                                                                 size_t) {
        if (!self->StepDone(error)) return;
        auto response = std::make_shared<handshake::Response>();
        http::async_read(self->socket_, self->readBuffer_, *response,
                         [self, response, key](const boost::system::error_code& error, size_t) {
                             if (!self->StepDone(error)) return;
                             std::string failure;
                             if (!handshake::Accepted(*response, *key, failure))
                                 return self->Fail("handshake failed: " + failure);
                             self->Open();
                         });
    });
}

void WebSocketChannel::SendSmallMessagesAtOnce() {
    // Remote calls are small and must leave when sent, not wait for the peer's delayed acknowledgement.
    boost::system::error_code ignored;
    socket_.set_option(tcp::no_delay(true), ignored);
}

bool WebSocketChannel::StepDone(const boost::system::error_code& error) {
    if (ended_) return false;
    if (error) Fail(std::string(step_) + " failed: " + error.message());
    return !error;
}

void WebSocketChannel::Open() {
    open_ = true;
    Heard();
    lastWatch_ = lastHeard_;
    if (auto opened = std::exchange(opened_, {})) opened({});
    if (ended_) return;
    ScheduleWrite();
    // Frames may have come with the handshake.
    if (HandleFrames()) Read();
}

void WebSocketChannel::Fail(const std::string& failure) {
    ended_ = true;
    resolver_.cancel();
    boost::system::error_code ignored;
    socket_.close(ignored);
    watchTimer_.cancel();
    boost::asio::post(socket_.get_executor(), [self = shared_from_this(), failure] {
        if (auto opened = std::exchange(self->opened_, {})) opened(failure);
    });
}

std::string WebSocketChannel::LocalAddress() const {
    boost::system::error_code error;
    const auto local = socket_.local_endpoint(error);
    if (error || !local.address().is_v4()) return {};
    return local.address().to_string();
}

bool WebSocketChannel::Send(std::shared_ptr<const std::string> text) {
    if (text->size() > settings_.maxMessageBytes) {
        engine::Log::Warning("WebSocket: a message of ", text->size(), " bytes is over the limit of ",
                             settings_.maxMessageBytes, " and was not sent");
        return false;
    }
    if (closing_ || ended_) return false;
    Queue(frame::Opcode::Text, std::move(text));
    return !ended_;
}

void WebSocketChannel::Close(boost::beast::websocket::close_reason reason) {
    if (closing_ || ended_) return;
    if (!open_) return Fail("closed before it opened");
    SendClose(frame::ClosePayload(reason.code, std::string_view(reason.reason.data(), reason.reason.size())), false);
}

void WebSocketChannel::Abort() {
    if (ended_) return;
    if (!open_) return Fail("aborted before it opened");
    End({false, "dropped without a goodbye"});
}

void WebSocketChannel::Detach() {
    callbacks_ = {};
    opened_ = {};
}

void WebSocketChannel::ResumeReading() {
    paused_ = false;
    if (!held_) return;  // not stopped yet: the frames being handled go on
    // Taken up from the event loop, never inside a callback of this channel.
    boost::asio::post(socket_.get_executor(), [self = shared_from_this()] {
        if (self->paused_ || !std::exchange(self->held_, false) || self->ended_) return;
        if (self->HandleFrames()) self->Read();
    });
}

void WebSocketChannel::Read() {
    const size_t room = std::max(kReadChunk, reader_.BytesWanted(readBuffer_.size()));
    socket_.async_read_some(readBuffer_.prepare(room),
                            [self = shared_from_this()](const boost::system::error_code& error, size_t bytes) {
                                self->OnRead(error, bytes);
                            });
}

void WebSocketChannel::OnRead(const boost::system::error_code& error, size_t bytes) {
    if (ended_) return;
    if (error && closing_) return EndClosing({false, "close failed: " + error.message()});
    if (error) return End({false, "link lost: " + error.message()});
    readBuffer_.commit(bytes);
    Heard();
    if (HandleFrames()) Read();
}

bool WebSocketChannel::HandleFrames() {
    if (draining_) readBuffer_.consume(readBuffer_.size());
    for (;;) {
        if (paused_) {
            held_ = true;
            return false;
        }
        size_t used = 0;
        // The event's text points into the buffer, which keeps its bytes until the next read.
        const WebSocketFrameReader::Event event =
            reader_.Next(static_cast<char*>(readBuffer_.data().data()), readBuffer_.size(), used);
        readBuffer_.consume(used);
        switch (event.kind) {
            case Kind::NeedMore:
                if (readBuffer_.size() == 0 && readBuffer_.capacity() > kKeptReadBytes) readBuffer_.shrink_to_fit();
                return true;
            case Kind::Message:
                if (!closing_ && callbacks_.message) callbacks_.message(event.text);
                if (ended_) return false;
                break;
            case Kind::Ping:
                if (!closing_)
                    Queue(frame::Opcode::Pong,
                          event.text.empty() ? NoPayload() : std::make_shared<const std::string>(event.text));
                if (ended_) return false;
                break;
            case Kind::Pong: break;
            case Kind::Close: OnPeerClose(event.code, event.text); return false;
            case Kind::Failure:
                if (!closing_) {
                    closingEnd_ = WebSocketEnd{false, std::string(event.text)};
                    SendClose(frame::ClosePayload(event.code, {}), true);
                }
                // Reading goes on, to take what the peer still sends until it closes in turn.
                draining_ = true;
                readBuffer_.consume(readBuffer_.size());
                return true;
        }
    }
}

void WebSocketChannel::Queue(frame::Opcode opcode, std::shared_ptr<const std::string> payload) {
    outbox_.Push({opcode, std::move(payload)});
    // Every frame counts, pongs and close frames too: a peer that sends pings and reads nothing is dropped here.
    if (outbox_.QueuedBytes() > settings_.maxQueuedBytes)
        return End({false, "the peer does not read what it is sent (" + std::to_string(outbox_.QueuedBytes()) +
                               " bytes queued, the limit is " + std::to_string(settings_.maxQueuedBytes) + ")"});
    ScheduleWrite();
}

void WebSocketChannel::ScheduleWrite() {
    // The write waits for the rest of this turn of the event loop, so what else queues meanwhile goes with it.
    if (writeScheduled_ || outbox_.Writing() || !open_ || ended_) return;
    writeScheduled_ = true;
    boost::asio::post(socket_.get_executor(), [self = shared_from_this()] {
        self->writeScheduled_ = false;
        self->WriteGathered();
    });
}

void WebSocketChannel::WriteGathered() {
    if (ended_ || outbox_.Writing() || outbox_.Empty()) return;
    boost::asio::async_write(socket_, outbox_.Gather(),
                             [self = shared_from_this()](const boost::system::error_code& error, size_t) {
                                 self->OnWritten(error);
                             });
}

void WebSocketChannel::OnWritten(const boost::system::error_code& error) {
    if (ended_) return;
    if (error && closing_) return EndClosing({false, "close failed: " + error.message()});
    if (error) return End({false, "write failed: " + error.message()});
    outbox_.Written();
    if (outbox_.Empty() && endOnceWritten_) return EndClosing({});
    if (outbox_.Empty() && draining_) {
        // Our close after a broken frame is out: the peer, which waits for the end of our stream before it
        // closes its own, is told so.
        boost::system::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_send, ignored);
        return;
    }
    WriteGathered();  // what queued during this write goes out together
}

void WebSocketChannel::SendClose(std::string payload, bool dropUnsent) {
    closing_ = true;
    startedAt_ = Clock::now();
    if (dropUnsent) outbox_.DropUnsent();
    Queue(frame::Opcode::Close, std::make_shared<const std::string>(std::move(payload)));
}

void WebSocketChannel::EndClosing(WebSocketEnd otherwise) {
    End(closingEnd_ ? std::move(*closingEnd_) : std::move(otherwise));
}

void WebSocketChannel::OnPeerClose(uint16_t code, std::string_view reason) {
    // The answer to our own close frame ends the closing handshake.
    if (closing_) return EndClosing({false, "closed"});
    std::string status = std::to_string(code);
    if (!reason.empty()) status += " " + LogText(reason);  // the peer's words, which may end up in a log line
    closingEnd_ = WebSocketEnd{true, "closed by the peer (" + status + ")"};
    endOnceWritten_ = true;
    // What is queued still goes before the answer: the peer reads until it has it.
    SendClose(code == frame::kNoStatus ? std::string() : frame::ClosePayload(code, {}), false);
}

void WebSocketChannel::Watch() {
    watchTimer_.expires_after(settings_.silenceLimit / 4);
    watchTimer_.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
        if (!error) self->OnWatch();
    });
}

void WebSocketChannel::OnWatch() {
    if (ended_) return;
    const Clock::time_point now = Clock::now();
    if (!open_) {
        if (now - startedAt_ >= settings_.silenceLimit) return Fail(std::string(step_) + " failed: timed out");
        return Watch();
    }
    if (closing_ && now - startedAt_ >= settings_.silenceLimit)
        return EndClosing({false, "close failed: no answer from the peer"});
    // A late tick means this process did not run for a while (a long frame): the peer is not blamed for it.
    if (now - lastWatch_ > settings_.silenceLimit / 2) Heard();
    lastWatch_ = now;
    const Clock::duration quiet = now - lastHeard_;
    if (quiet >= 2 * settings_.silenceLimit) return End({false, "nothing heard from the peer"});
    const bool silent = quiet >= settings_.silenceLimit;
    if (silent && !reportedSilence_ && callbacks_.silent) callbacks_.silent();
    reportedSilence_ = silent;
    if (quiet >= settings_.silenceLimit / 2 && !closing_ && !ended_) Queue(frame::Opcode::Ping, NoPayload());
    Watch();
}

void WebSocketChannel::End(WebSocketEnd end) {
    if (ended_) return;
    ended_ = true;
    boost::system::error_code ignored;
    socket_.close(ignored);
    watchTimer_.cancel();
    boost::asio::post(socket_.get_executor(), [self = shared_from_this(), end = std::move(end)] {
        if (auto ended = std::exchange(self->callbacks_.ended, {})) ended(end);
        self->callbacks_ = {};
    });
}

}  // namespace net
