#pragma once
// quiz-server's command line:
//   quiz-server --port N [--bind ADDR] [--client-timeout SECONDS] [--max-connections N] [--max-message-bytes N]
//               [--chat-app-id ID] [--chat-key-file PATH]
// Port 0 picks a free port.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct ServerOptions {
    std::string bind = "127.0.0.1";
    uint16_t port = 0;
    std::chrono::milliseconds clientTimeout{10000};  // a client unheard this long is timed out
    size_t maxConnections = 1000;                    // connections beyond are closed at once
    size_t maxMessageBytes = 64 * 1024;
    std::string chatAppId;    // the text chat's application id; empty: any
    std::string chatKeyFile;  // the chat-token signing key; empty: random at start

    static constexpr const char* kUsage =
        "usage: quiz-server --port N [--bind ADDR] [--client-timeout SECONDS] [--max-connections N] "
        "[--max-message-bytes N] [--chat-app-id ID] [--chat-key-file PATH]";

    // Nothing, and the reason in `error`, for an unknown option, a missing or bad value, or no --port.
    static std::optional<ServerOptions> Parse(const std::vector<std::string>& args, std::string& error);
};

}  // namespace server
