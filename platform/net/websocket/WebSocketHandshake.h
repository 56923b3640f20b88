#pragma once
// The opening handshake of a WebSocket connection: the client's HTTP upgrade request, the server's answer, and the
// key check that proves the server understood it.
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <string>
#include <string_view>

namespace net::websocket_handshake {

using Request = boost::beast::http::request<boost::beast::http::empty_body>;
using Response = boost::beast::http::response<boost::beast::http::empty_body>;

// The Sec-WebSocket-Accept value that answers a client's Sec-WebSocket-Key.
std::string AcceptKey(std::string_view clientKey);
// A client's upgrade request to `host` with a fresh random key, which is kept in `key` to check the answer.
Request MakeRequest(const std::string& host, std::string& key);
// The server's answer: 101 to a WebSocket upgrade, else 400 (426 for another protocol version) with the reason in
// `failure`.
Response Answer(const Request& request, std::string& failure);
// Whether the server's response accepts the upgrade asked for with `key`; if not, `failure` says why.
bool Accepted(const Response& response, const std::string& key, std::string& failure);

}  // namespace net::websocket_handshake
