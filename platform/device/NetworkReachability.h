#pragma once
// Whether the device can reach a server over the network: an interface that is up and running routes
// to the server's host. Nothing is sent; the check asks the routing table and the interface flags, so it
// answers at once on the main loop.
//   if (device::NetworkReachability::Of(url) == device::Reachability::NotReachable) ShowNoInternetPanel();
#include <optional>
#include <string>
#include <string_view>

namespace device {

enum class Reachability { NotReachable, ReachableViaLocalAreaNetwork };

class NetworkReachability {
public:
    // `address` is a URL ("http://host:port/path") or "HOST:PORT" or a bare host. A host given as a
    // name other than "localhost" is not looked up (that could wait on DNS): it is checked against the
    // route a host outside the device's networks would take. An empty or unparsable address is not
    // reachable.
    static Reachability Of(std::string_view address);
    // The host part of `address` as above, without brackets; empty when there is none.
    static std::string HostOf(std::string_view address);
    // Tests and stand-ins: every check answers `answer` until it is reset with nullopt.
    static void Force(std::optional<Reachability> answer);
};

}  // namespace device
