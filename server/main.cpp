// quiz-server: the room service over WebSockets. Prints "listening on ADDR:PORT" as its first line, logs one line
// per connection and per room event to stderr, and stops cleanly on SIGINT or SIGTERM.
#include <boost/asio/signal_set.hpp>
#include <csignal>
#include <iostream>

#include "platform/engine/Log.h"
#include "server/RoomServer.h"

int main(int argc, char** argv) {
    std::string error;
    const std::optional<server::ServerOptions> options =
        server::ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "quiz-server: " << error << "\n" << server::ServerOptions::kUsage << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << server::ServerOptions::kUsage << "\n";
        return 0;
    }
    boost::asio::io_context io;
    server::RoomServer rooms(io, *options);
    const auto endpoint = rooms.Listen(error);
    if (!endpoint) {
        std::cerr << "quiz-server: " << error << "\n";
        return 1;
    }
    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&rooms](const boost::system::error_code& failure, int signal) {
        if (failure) return;
        engine::Log::Info("signal ", signal, " received");
        rooms.Shutdown();
    });
    std::cout << "listening on " << endpoint->address().to_string() << ":" << endpoint->port() << std::endl;
    io.run();
    engine::Log::Info("stopped");
    return 0;
}
