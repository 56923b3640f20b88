/*
 * Turns quiz-server's arguments into a ServerOptions, or into the reason why not. Parse walks them
 * as name and value pairs over the defaults, checks each value as it is read, and stops at the
 * first fault; a missing port is noticed only at the end. Numbers go through ParseNumber, and the
 * thread count starts from the cores the process is given.
 */
#include "server/ServerOptions.h"

#include <boost/asio/ip/address.hpp>
#include <sched.h>

#include <algorithm>
#include <charconv>

namespace server {
namespace {

template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    // The whole text must be one number in the type's range: "80x" fails because end stops at the
    // x, and 70000 overflows the 16-bit port.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The cores this process may run on (taskset, cgroups), at least one.
unsigned CoresGiven() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // One core is assumed when the affinity cannot be read, so the thread count never starts at 0.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
}

}  // namespace

std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    ServerOptions options;
    options.threads = CoresGiven();
    bool portGiven = false;
    for (size_t i = 0; i < args.size(); i += 2) {
        const std::string& name = args[i];
        // Tested before the value check, since --help takes none; whatever follows it is not
        // looked at.
        if (name == "--help") {
            options.help = true;
            return options;
        }
        if (i + 1 == args.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[i + 1];
        bool ok = true;
        if (name == "--port") {
            ok = ParseNumber(value, options.port);
            // Port 0 is both the default and a valid choice, so only this flag tells whether it
            // was given.
            portGiven = true;
        } else if (name == "--bind") {
            boost::system::error_code invalid;
            // Only a literal address parses; a host name such as localhost is refused.
            boost::asio::ip::make_address(value, invalid);
            ok = !invalid;
            options.bind = value;
        } else if (name == "--client-timeout") {
            double seconds = 0;
            ok = ParseNumber(value, seconds) && seconds > 0 && seconds <= 3600;
            // Fractions are kept to the millisecond: 2.5 becomes 2500.
            options.clientTimeout = std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
        } else if (name == "--max-connections") {
            ok = ParseNumber(value, options.maxConnections) && options.maxConnections > 0;
        } else if (name == "--max-connections-per-address") {
            ok = ParseNumber(value, options.maxConnectionsPerAddress) && options.maxConnectionsPerAddress > 0;
        } else if (name == "--max-message-bytes") {
            ok = ParseNumber(value, options.maxMessageBytes) && options.maxMessageBytes >= 1024;
        } else if (name == "--threads") {
            ok = ParseNumber(value, options.threads) && options.threads >= 1 && options.threads <= 64;
        } else if (name == "--max-queued-bytes") {
            ok = ParseNumber(value, options.maxQueuedBytes) && options.maxQueuedBytes >= 1024;
        } else if (name == "--chat-app-id") {
            ok = !value.empty();
            options.chatAppId = value;
        } else if (name == "--chat-key-file") {
            ok = !value.empty();
            options.chatKeyFile = value;
        } else if (name == "--voice-key-file") {
            ok = !value.empty();
            options.voiceKeyFile = value;
        } else if (name == "--voice-token-seconds") {
            double seconds = 0;
            ok = ParseNumber(value, seconds) && seconds > 0 && seconds <= 90;
            options.voiceTokenLifetime = std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
        // The option may already hold the bad value here, but options is dropped with the return.
        if (!ok) {
            error = "bad value '" + value + "' for " + name;
            return std::nullopt;
        }
    }
    if (!portGiven) {
        error = "--port is required";
        return std::nullopt;
    }
    return options;
}

}  // namespace server
