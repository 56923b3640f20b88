/*
 * Accepts clients, gives each a ClientSession and an event loop, and winds them down at the end.
 * Listen configures chat and voice, binds, starts the first accept and then the extra threads;
 * until the server stops, OnAccepted leads to the next Accept, at once or after a pause. sessions_
 * and core_ belong to io_'s thread, to which a session's end is posted, and a stop completes when
 * Finished removes the last session.
 */
#include "server/RoomServer.h"

#include <boost/asio/post.hpp>

#include "platform/engine/Log.h"
#include "server/ChatSetup.h"
#include "server/VoiceSetup.h"

namespace server {
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// After an accept error (out of file descriptors, say), the next accept waits this long.
constexpr std::chrono::milliseconds kAcceptRetry{100};
// How long clients get to answer the goodbye when the server stops.
constexpr std::chrono::seconds kShutdownGrace{2};

std::string Describe(const tcp::endpoint& endpoint) {
    return endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
}

}  // namespace

RoomServer::RoomServer(asio::io_context& io, const ServerOptions& options)
    : io_(io), options_(options), acceptor_(io), acceptRetry_(io), shutdownGrace_(io) {
    core_.LimitMessageBytes(options_.maxMessageBytes);
    // io_ counts as the first thread: 4 threads make 3 extra loops. Guards keep an idle loop from
    // returning out of run, and io_ needs one too because the others post to it.
    if (options_.threads < 2) return;
    guards_.push_back(asio::make_work_guard(io_));
    for (unsigned i = 1; i < options_.threads; ++i) {
        loops_.push_back(std::make_unique<asio::io_context>(1));
        guards_.push_back(asio::make_work_guard(*loops_.back()));
    }
}

RoomServer::~RoomServer() {
    StopLoops();
    // Joined before the members are destroyed, so no connection thread still runs when sessions_
    // and core_ go.
    for (std::thread& thread : threads_) thread.join();
}

asio::io_context& RoomServer::NextLoop() {
    // io_ takes its share of the connections too.
    const size_t at = nextLoop_++ % (loops_.size() + 1);
    // With 3 extra loops the accepts go to io_, then loops 0, 1 and 2, then io_ again, whatever
    // load each carries.
    return at == 0 ? io_ : *loops_[at - 1];
}

void RoomServer::StopLoops() {
    guards_.clear();
    // Every connection has ended: a socket operation left pending in one must not keep the server from exiting.
    io_.stop();
    for (auto& loop : loops_) loop->stop();
}

std::optional<tcp::endpoint> RoomServer::Listen(std::string& error) {
    if (!ConfigureChat(core_.Chat(), options_, error) || !ConfigureVoice(core_.Voice(), options_, error))
        return std::nullopt;
    boost::system::error_code failure;
    const tcp::endpoint endpoint(asio::ip::make_address(options_.bind, failure), options_.port);
    // Each step runs only if the ones before it succeeded, so failure keeps the first error.
    if (!failure) acceptor_.open(endpoint.protocol(), failure);
    if (!failure) acceptor_.set_option(tcp::acceptor::reuse_address(true), failure);
    if (!failure) acceptor_.bind(endpoint, failure);
    if (!failure) acceptor_.listen(asio::socket_base::max_listen_connections, failure);
    if (failure) {
        error = "cannot listen on " + options_.bind + ":" + std::to_string(options_.port) + ": " + failure.message();
        return std::nullopt;
    }
    Accept();
    for (auto& loop : loops_) threads_.emplace_back([&loop = *loop] { loop.run(); });
    return acceptor_.local_endpoint();
}

void RoomServer::Shutdown() {
    if (stopping_) return;
    // Set before the acceptor closes: OnAccepted then ignores the aborted accept instead of taking
    // it for an error to retry.
    stopping_ = true;
    engine::Log::Info("stopping: ", sessions_.size(), " connections to close");
    acceptor_.close();
    acceptRetry_.cancel();
    for (auto& [number, session] : sessions_) session->SayGoodbye();
    // Without sessions no Finished will come to stop the loops.
    if (sessions_.empty()) return StopLoops();
    shutdownGrace_.expires_after(kShutdownGrace);
    shutdownGrace_.async_wait([this](const boost::system::error_code& error) {
        if (error) return;
        for (auto& [number, session] : sessions_) session->Abort();
    });
}

void RoomServer::Accept() {
    // The socket is created on the chosen loop, but the handler runs on the acceptor's io_, so
    // sessions_ needs no lock.
    acceptor_.async_accept(NextLoop(), [this](const boost::system::error_code& error, tcp::socket socket) {
        OnAccepted(error, std::move(socket));
    });
}

void RoomServer::OnAccepted(const boost::system::error_code& error, tcp::socket socket) {
    if (stopping_) return;
    if (error) {
        engine::Log::Warning("accept failed: ", error.message());
        acceptRetry_.expires_after(kAcceptRetry);
        acceptRetry_.async_wait([this](const boost::system::error_code& cancelled) {
            if (!cancelled) Accept();
        });
        return;
    }
    boost::system::error_code unknown;
    const std::string peer = Describe(socket.remote_endpoint(unknown));
    // sessions_ also counts clients still in their handshake or closing; with a limit of 1000 the
    // 1001st is refused.
    if (sessions_.size() >= options_.maxConnections) {
        engine::Log::Warning("connection from ", peer, " refused: ", sessions_.size(), " connections are open");
        socket.close(unknown);
    } else {
        const int number = nextNumber_++;
        const net::WebSocketSettings settings{options_.maxMessageBytes, options_.maxQueuedBytes,
                                              options_.clientTimeout};
        auto channel = std::make_shared<net::WebSocketChannel>(std::move(socket), settings);
        auto& session = sessions_[number];
        session = std::make_unique<ClientSession>(number, peer, std::move(channel), core_, io_, [this, number] {
            // Posted, not called: erasing at once would destroy the session while its own OnEnded
            // or OnOpened is still running.
            asio::post(io_, [this, number] { Finished(number); });
        });
        session->Start();
    }
    Accept();
}

void RoomServer::Finished(int number) {
    sessions_.erase(number);
    if (stopping_ && sessions_.empty()) {
        shutdownGrace_.cancel();
        StopLoops();
    }
}

}  // namespace server
