/*
 * Turns an address into a yes or no by asking the kernel for a route. Of looks for a forced answer
 * first, then takes the host out with libcurl's URL parser, makes a numeric socket address of it
 * and connects a datagram socket to learn which local address would be used. That local address is
 * then looked up in the interface list, so a route through an interface that is down does not
 * count. The forced answer is the one piece of shared state, and it is atomic.
 */
#include "platform/device/NetworkReachability.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/engine/Log.h"

namespace device {
namespace {

// -1: no forced answer; otherwise the forced Reachability.
std::atomic<int> forced{-1};

// An address outside every local network (TEST-NET-1): the route to it is the route to the internet.
constexpr const char* kOutsideAddress = "192.0.2.1";

// inet_pton reads numeric text only, so a host name gives false without a DNS lookup and leaves
// length untouched. IPv4 is tried first, then IPv6.
bool ParseNumeric(const std::string& host, sockaddr_storage& address, socklen_t& length) {
    std::memset(&address, 0, sizeof address);
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(9);
        length = sizeof *v4;
        return true;
    }
    if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(9);
        length = sizeof *v6;
        return true;
    }
    return false;
}

bool SameHost(const sockaddr* a, const sockaddr_storage& b) {
    // An interface may be listed without an address, hence the null check. The families must match
    // before either side is cast to the IPv4 or IPv6 layout.
    if (!a || a->sa_family != b.ss_family) return false;
    if (a->sa_family == AF_INET)
        return reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr ==
               reinterpret_cast<const sockaddr_in*>(&b)->sin_addr.s_addr;
    if (a->sa_family == AF_INET6)
        return std::memcmp(&reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr,
                           &reinterpret_cast<const sockaddr_in6*>(&b)->sin6_addr, sizeof(in6_addr)) == 0;
    return false;
}

// True when the interface that owns `local` is up and running.
bool InterfaceUp(const sockaddr_storage& local) {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool up = false;
    for (ifaddrs* i = interfaces; i && !up; i = i->ifa_next)
        if (SameHost(i->ifa_addr, local)) up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
    freeifaddrs(interfaces);
    return up;
}

// A UDP socket connected to the host sends nothing, but fails when no route leads there; its local
// address then names the interface the route goes out of.
bool Routes(const sockaddr_storage& target, socklen_t length) {
    const int s = socket(target.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    sockaddr_storage local{};
    socklen_t localLength = sizeof local;
    const bool routed = connect(s, reinterpret_cast<const sockaddr*>(&target), length) == 0 &&
                        getsockname(s, reinterpret_cast<sockaddr*>(&local), &localLength) == 0;
    // The local address is already copied out, so the socket can be closed before the interfaces
    // are searched, whatever the outcome was.
    close(s);
    return routed && InterfaceUp(local);
}

}  // namespace

std::string NetworkReachability::HostOf(std::string_view address) {
    if (address.empty()) return {};
    CURLU* url = curl_url();
    std::string host;
    const std::string text(address);
    char* part = nullptr;
    if (curl_url_set(url, CURLUPART_URL, text.c_str(), CURLU_DEFAULT_SCHEME | CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
        curl_free(part);
    }
    curl_url_cleanup(url);
    // An IPv6 host comes out of a URL in brackets, which inet_pton refuses: "[::1]" becomes "::1".
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return host;
}

Reachability NetworkReachability::Of(std::string_view address) {
    if (const int answer = forced.load(); answer >= 0) return static_cast<Reachability>(answer);
    std::string host = HostOf(address);
    if (host.empty()) return Reachability::NotReachable;
    // Without this, localhost would count as a name and be judged by the route to the outside,
    // failing on a device that is offline.
    if (host == "localhost") host = "127.0.0.1";
    sockaddr_storage target{};
    socklen_t length = 0;
    if (!ParseNumeric(host, target, length)) ParseNumeric(kOutsideAddress, target, length);
    const bool reachable = Routes(target, length);
    if (!reachable) engine::Log::Info("No network route to ", host);
    return reachable ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
}

void NetworkReachability::Force(std::optional<Reachability> answer) {
    // nullopt is stored as -1, which the test for answers of 0 and up in Of passes over.
    forced = answer ? static_cast<int>(*answer) : -1;
}

}  // namespace device
