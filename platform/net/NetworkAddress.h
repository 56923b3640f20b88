#pragma once
// A room server's address as the build settings give it: "HOST:PORT", with an IPv6 host in brackets
// ("[::1]:4500").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace net {

struct NetworkAddress {
    std::string host;
    uint16_t port = 0;

    // Nothing when the text is not HOST:PORT with a port of 1 to 65535.
    static std::optional<NetworkAddress> Parse(std::string_view text);
    std::string ToString() const;
    friend bool operator==(const NetworkAddress&, const NetworkAddress&) = default;
};

}  // namespace net
