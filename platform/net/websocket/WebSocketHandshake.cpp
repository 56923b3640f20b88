/*
 * Builds and checks both sides of the HTTP upgrade that opens a WebSocket. A client calls
 * MakeRequest, sends the request and keeps the key; a server passes the request it received to
 * Answer; the client then gives the response and that same key to Accepted. Both sides meet in
 * AcceptKey, which derives the same proof from the key's text.
 */
#include "platform/net/websocket/WebSocketHandshake.h"

#include <openssl/evp.h>

#include <boost/beast/core/string.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "platform/net/ClientLog.h"
#include "platform/net/websocket/WebSocketFrame.h"
#include "platform/text/Base64.h"

namespace net::websocket_handshake {
namespace http = boost::beast::http;

namespace {

constexpr std::string_view kKeySuffix = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";  // fixed by the protocol
constexpr size_t kKeyBytes = 16;

std::string ToString(boost::beast::string_view text) { return std::string(text.data(), text.size()); }

}  // namespace

// Hashes the Base64 text of the key as sent, not the 16 bytes it encodes. The 20-byte SHA-1 digest
// becomes 28 characters of Base64; if hashing fails the result is empty.
std::string AcceptKey(std::string_view clientKey) {
    const std::string keyed = std::string(clientKey) + std::string(kKeySuffix);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(keyed.data(), keyed.size(), digest, &length, EVP_sha1(), nullptr) != 1) return {};
    return text::EncodeBase64(std::string_view(reinterpret_cast<const char*>(digest), length));
}

Request MakeRequest(const std::string& host, std::string& key) {
    std::string nonce;
    // Each mask key brings 4 random bytes, so four rounds fill the nonce.
    while (nonce.size() < kKeyBytes) {
        const websocket_frame::MaskKey random = websocket_frame::NewMaskKey();
        nonce.append(random.begin(), random.end());
    }
    key = text::EncodeBase64(nonce);
    Request request{http::verb::get, "/", 11};
    request.set(http::field::host, host);
    request.set(http::field::upgrade, "websocket");
    request.set(http::field::connection, "Upgrade");
    request.set(http::field::sec_websocket_key, key);
    request.set(http::field::sec_websocket_version, "13");
    return request;
}

Response Answer(const Request& request, std::string& failure) {
    const std::string key = ToString(request[http::field::sec_websocket_key]);
    const std::optional<std::string> nonce = text::DecodeBase64(key);
    // Starts as a refusal, so a branch that only sets `failure` answers 400.
    Response response{http::status::bad_request, request.version()};
    if (!boost::beast::websocket::is_upgrade(request))
        failure = "not a WebSocket upgrade";
    else if (!nonce || nonce->size() != kKeyBytes)
        failure = "no valid Sec-WebSocket-Key";
    else if (request[http::field::sec_websocket_version] != "13") {
        failure =
            "WebSocket version '" + LogText(ToString(request[http::field::sec_websocket_version])) + "' is not 13";
        // The version header sent with a 426 tells the client which version to try again with.
        response.result(http::status::upgrade_required);
        response.set(http::field::sec_websocket_version, "13");
    } else {
        failure.clear();
        response.result(http::status::switching_protocols);
        response.set(http::field::upgrade, "websocket");
        response.set(http::field::connection, "Upgrade");
        response.set(http::field::sec_websocket_accept, AcceptKey(key));
        return response;
    }
    // Only refusals get here; an accepted upgrade has already returned with its own Connection
    // header.
    response.set(http::field::connection, "close");
    response.prepare_payload();
    return response;
}

// The Upgrade token may come in any letter case, but the accept value must match exactly, because
// case carries meaning in Base64. On success `failure` keeps whatever it held.
bool Accepted(const Response& response, const std::string& key, std::string& failure) {
    if (response.result() != http::status::switching_protocols)
        failure = "the server answered " + std::to_string(response.result_int());
    else if (!boost::beast::iequals(response[http::field::upgrade], "websocket"))
        failure = "the server did not upgrade to WebSocket";
    else if (response[http::field::sec_websocket_accept] != AcceptKey(key))
        failure = "the server's Sec-WebSocket-Accept does not match the key";
    else
        return true;
    return false;
}

}  // namespace net::websocket_handshake
