#pragma once
// The texts of failed HTTP requests, as the game shows and logs them.
#include <curl/curl.h>

#include <string>
#include <string_view>

namespace net {

// A transfer that ended without a usable response: a plain sentence saying what failed.
std::string NetworkFailureText(CURLcode code);

// A response with an error status: "HTTP/1.1 404 Not Found". `serverReason` is the reason phrase of the
// server's status line; when it sent none (HTTP/2 has none) the standard phrase is used.
std::string HttpStatusText(long status, std::string_view serverReason);

}  // namespace net
