#pragma once
// quiz-server's command line (see kUsage); port 0 picks a free port.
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
    size_t maxQueuedBytes = 1024 * 1024;  // waiting for one slow reader, which is dropped beyond
    std::string chatAppId;                // the text chat's application id; empty: any
    std::string chatKeyFile;              // the chat-token signing key; empty: random at start
    std::string voiceKeyFile;             // the voice-token signing key; empty: random at start
    std::chrono::milliseconds voiceTokenLifetime{90000};  // shorter only for tests
    unsigned threads = 1;                 // event-loop threads; Parse defaults it to the cores this process may use
    bool help = false;                    // --help: print kUsage and exit

    static constexpr const char* kUsage =
        "usage: quiz-server --port N [--bind ADDR] [--client-timeout SECONDS] [--max-connections N]\n"
        "                   [--max-message-bytes N] [--max-queued-bytes N] [--threads N] [--chat-app-id ID]\n"
        "                   [--chat-key-file PATH] [--voice-key-file PATH] [--voice-token-seconds S]\n"
        "       quiz-server --help\n"
        "  --port N               TCP port to listen on; 0 picks a free one\n"
        "  --bind ADDR            address to listen on (127.0.0.1)\n"
        "  --client-timeout S     a client unheard this many seconds is timed out (10)\n"
        "  --max-connections N    connections beyond are closed at once (1000)\n"
        "  --max-message-bytes N  longest message taken or sent, at least 1024 (65536)\n"
        "  --max-queued-bytes N   bytes that may wait for one client that does not read; it is dropped\n"
        "                         beyond, with a log line (1048576)\n"
        "  --threads N            event-loop threads, 1 to 64; the connections are spread over them, the rooms\n"
        "                         run on the first (one per core this process may use)\n"
        "  --chat-app-id ID       the text chat's application id; empty accepts any\n"
        "  --chat-key-file PATH   file holding the chat-token signing key (random at start when not given)\n"
        "  --voice-key-file PATH  file holding the voice-token signing key (random at start when not given)\n"
        "  --voice-token-seconds S  how long a voice token lives, above 0 and at most 90 (90)\n"
        "Clients' names are bounded: a hello with an application id or game version over 64 bytes or without a\n"
        "device key is refused, a room request with a room name over 128 or a nick name over 64 characters fails;\n"
        "a room holds at most 32 properties and 32 lobby-listed keys of 64 bytes; a room list over\n"
        "--max-message-bytes is sent in parts.";

    // Nothing, and the reason in `error`, for an unknown option, a missing or bad value, or no --port (unless
    // --help is given).
    static std::optional<ServerOptions> Parse(const std::vector<std::string>& args, std::string& error);
};

}  // namespace server
