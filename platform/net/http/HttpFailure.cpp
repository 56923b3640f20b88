/*
 * Turns curl result codes and HTTP error statuses into short texts. Transfers that failed go
 * through NetworkFailureText; responses with an error status go through HttpStatusText, which
 * prefers the server's own phrase once cleaned and falls back to a built-in table.
 */
#include "platform/net/http/HttpFailure.h"

#include <algorithm>
#include <utility>

namespace net {
namespace {

constexpr size_t kMaxReasonLength = 64;

// Gives an empty view for a status outside the table, such as 418; the caller then leaves the
// phrase out.
std::string_view StandardReason(long status) {
    static constexpr std::pair<long, std::string_view> reasons[] = {
        {400, "Bad Request"},           {401, "Unauthorized"},          {403, "Forbidden"},
        {404, "Not Found"},             {405, "Method Not Allowed"},    {408, "Request Timeout"},
        {409, "Conflict"},              {410, "Gone"},                  {413, "Payload Too Large"},
        {429, "Too Many Requests"},     {500, "Internal Server Error"}, {501, "Not Implemented"},
        {502, "Bad Gateway"},           {503, "Service Unavailable"},   {504, "Gateway Timeout"},
    };
    const auto* found =
        std::find_if(std::begin(reasons), std::end(reasons), [status](const auto& r) { return r.first == status; });
    return found == std::end(reasons) ? std::string_view() : found->second;
}

// The server's phrase is shown to players and logged: printable ASCII only, bounded.
std::string CleanReason(std::string_view reason) {
    // Unwanted characters are dropped, not replaced by a space, so "Not\tFound" becomes
    // "NotFound". Bytes from 0x80 up fail one of the two range checks whether char is signed or
    // unsigned.
    std::string clean;
    for (char c : reason)
        if (c >= 0x20 && c < 0x7F && clean.size() < kMaxReasonLength) clean += c;
    // Trimming follows the length cap, so leading spaces count towards the 64. A phrase of spaces
    // alone has no first character and becomes empty, which lets the standard phrase take over.
    const size_t first = clean.find_first_not_of(' ');
    const size_t last = clean.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : clean.substr(first, last - first + 1);
}

}  // namespace

std::string NetworkFailureText(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST: return "Cannot resolve destination host";
        case CURLE_COULDNT_RESOLVE_PROXY: return "Cannot resolve proxy";
        case CURLE_COULDNT_CONNECT: return "Cannot connect to destination host";
        case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
        case CURLE_UNSUPPORTED_PROTOCOL: return "Unsupported protocol";
        case CURLE_URL_MALFORMAT: return "Malformed URL";
        case CURLE_TOO_MANY_REDIRECTS: return "Redirect limit reached";
        case CURLE_FILESIZE_EXCEEDED: return "Response body is larger than the size limit";
        case CURLE_PEER_FAILED_VERIFICATION: return "Destination host's certificate is not trusted";
        case CURLE_SSL_CONNECT_ERROR: return "Unable to complete SSL connection";
        case CURLE_GOT_NOTHING: return "Received no data in response";
        case CURLE_SEND_ERROR: return "Failed to transmit data";
        case CURLE_RECV_ERROR: return "Failed to receive data";
        case CURLE_PARTIAL_FILE: return "Response was cut short";
        // Keeps the number so that an unlisted failure can still be looked up: CURLE_WRITE_ERROR
        // gives "Network transfer failed (curl code 23)".
        default: return "Network transfer failed (curl code " + std::to_string(static_cast<int>(code)) + ")";
    }
}

std::string HttpStatusText(long status, std::string_view serverReason) {
    std::string reason = CleanReason(serverReason);
    if (reason.empty()) reason = StandardReason(status);
    // The prefix is fixed, whatever protocol version the response used. Status 404 with no server
    // phrase gives "HTTP/1.1 404 Not Found"; 418 with none gives "HTTP/1.1 418", without a
    // trailing space.
    std::string text = "HTTP/1.1 " + std::to_string(status);
    return reason.empty() ? text : text + " " + reason;
}

}  // namespace net
