#include "platform/net/mail/MailAddress.h"

#include <algorithm>

namespace net {
namespace {

constexpr size_t kMaxAddressLength = 254;
constexpr std::string_view kRefusedSymbols = ",<>\"()[]:;\\@";

bool IsAllowedByte(unsigned char c) {
    return c > 0x20 && c != 0x7F && kRefusedSymbols.find(static_cast<char>(c)) == std::string_view::npos;
}

}  // namespace

bool IsValidMailAddress(std::string_view address) {
    if (address.size() > kMaxAddressLength) return false;
    const size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0) return false;
    const std::string_view local = address.substr(0, at);
    const std::string_view domain = address.substr(at + 1);
    const auto allowed = [](std::string_view part) { return std::all_of(part.begin(), part.end(), IsAllowedByte); };
    if (!allowed(local) || !allowed(domain)) return false;  // a second '@' is refused here
    return !domain.empty() && domain.front() != '.' && domain.back() != '.' &&
           domain.find("..") == std::string_view::npos;
}

}  // namespace net
