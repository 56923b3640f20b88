/*
 * Converts between "HOST:PORT" text and an address value; IPv6 brackets exist only in the text, so
 * Parse strips them and ToString restores them.
 */
#include "platform/net/NetworkAddress.h"

#include <charconv>

namespace net {

std::optional<NetworkAddress> NetworkAddress::Parse(std::string_view text) {
    // The last colon is the separator because an IPv6 host has its own: "[::1]:4500" splits into
    // "[::1]" and "4500".
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view host = text.substr(0, colon);
    const std::string_view port = text.substr(colon + 1);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string_view::npos) {
        return std::nullopt;  // an IPv6 host needs its brackets
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // from_chars stops at the first non-digit, so "80x" is refused because end falls short; the
    // range test comes before the cast to 16 bits, which would turn 65536 into 0.
    if (host.empty() || port.empty() || error != std::errc() || end != port.data() + port.size() || value == 0 ||
        value > 65535)
        return std::nullopt;
    return NetworkAddress{std::string(host), static_cast<uint16_t>(value)};
}

std::string NetworkAddress::ToString() const {
    const bool ipv6 = host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace net
