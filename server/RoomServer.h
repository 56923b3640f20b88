#pragma once
// quiz-server's room service: accepts WebSocket clients and runs every message through one RoomCore, which only
// the thread of the given io_context touches, so each room keeps one order of its events and calls. With more
// than one thread, the connections are spread over event loops of their own threads, each connection pinned to
// one: their sockets, WebSocket framing and decoding run there. Connections beyond the limit, or beyond the limit
// per address (each counted from its accept, before it says anything), are closed at once; a client that does not
// finish its handshake within the client timeout is dropped.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/steady_timer.hpp>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "platform/net/ClientLog.h"
#include "platform/net/room/RoomCore.h"
#include "server/ClientSession.h"
#include "server/ServerOptions.h"

namespace server {

class RoomServer {
public:
    RoomServer(boost::asio::io_context& io, const ServerOptions& options);
    ~RoomServer();  // joins the connection threads

    // Binds and listens; the endpoint bound (port 0 picks a free one), or nothing with the reason in `error`.
    std::optional<boost::asio::ip::tcp::endpoint> Listen(std::string& error);
    // Stops accepting and says goodbye to every client; the io_context runs out of work once all are gone, or
    // after a grace period in which silent ones are dropped.
    void Shutdown();

private:
    void Accept();
    void OnAccepted(const boost::system::error_code& error, boost::asio::ip::tcp::socket socket);
    void Finished(int number);
    boost::asio::io_context& NextLoop();  // the event loop of the next connection
    void StopLoops();

    using WorkGuard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;

    boost::asio::io_context& io_;
    ServerOptions options_;
    // The event loops of connections besides io_, one thread each; io_ is kept running while they may post to it.
    std::vector<std::unique_ptr<boost::asio::io_context>> loops_;
    std::vector<WorkGuard> guards_;
    std::vector<std::thread> threads_;
    size_t nextLoop_ = 0;
    net::RoomCore core_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer acceptRetry_;
    boost::asio::steady_timer shutdownGrace_;
    std::map<int, std::unique_ptr<ClientSession>> sessions_;
    std::map<int, boost::asio::ip::address> addressOf_;                // of each session
    std::map<boost::asio::ip::address, size_t> connectionsPerAddress_;  // of the addresses with a session
    net::ClientLog refusals_{"quiz-server"};  // a flood of connects writes a few refusals, summed up at the end
    int nextNumber_ = 1;
    bool stopping_ = false;
};

}  // namespace server
