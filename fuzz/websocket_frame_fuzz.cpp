// The WebSocket frames and opening request quiz-server and its clients read from the network. Nothing may crash,
// a message handed out is never over the size limit, and the bytes read one at a time give the same events as
// all of them at once. What an event carries, as it would stand in a log line, holds no control character, is
// UTF-8 and is short. The first input byte picks the reader's side.
#include <simdjson.h>

#include <boost/beast/http/parser.hpp>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/net/ClientLog.h"
#include "platform/net/websocket/WebSocketFrameReader.h"
#include "platform/net/websocket/WebSocketHandshake.h"

namespace {

constexpr size_t kLimit = 1024;
using Reader = net::WebSocketFrameReader;

void CheckLogged(std::string_view text) {
    const std::string logged = net::LogText(text);
    // At most 64 code points of 4 bytes, each escaped as 4 bytes, and the length that follows a cut.
    if (logged.size() > 64 * 16 + 32 || !simdjson::validate_utf8(logged)) std::abort();
    for (size_t i = 0; i < logged.size(); ++i) {
        const auto byte = static_cast<uint8_t>(logged[i]);
        const bool c1 = byte == 0xC2 && i + 1 < logged.size() && static_cast<uint8_t>(logged[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1) std::abort();
    }
}

// Every event of `bytes` handed over `chunk` bytes at a time, as a kind and its text.
std::vector<std::string> ReadAll(Reader::Peer peer, const std::string& bytes, size_t chunk) {
    Reader reader(peer, kLimit);
    std::string pending;
    std::vector<std::string> events;
    for (size_t at = 0; at < bytes.size(); at += chunk) {
        pending += bytes.substr(at, chunk);
        for (;;) {
            size_t used = 0;
            const Reader::Event event = reader.Next(pending.data(), pending.size(), used);
            if (used > pending.size()) std::abort();
            if (event.kind == Reader::Event::Kind::Message && event.text.size() > kLimit) std::abort();
            if (event.kind != Reader::Event::Kind::NeedMore) CheckLogged(event.text);
            if (event.kind != Reader::Event::Kind::NeedMore)
                events.push_back(std::to_string(static_cast<int>(event.kind)) + std::to_string(event.code) +
                                 std::string(event.text));
            pending.erase(0, used);
            if (event.kind == Reader::Event::Kind::NeedMore) break;
            if (event.kind == Reader::Event::Kind::Failure) return events;
        }
    }
    return events;
}

void AnswerRequest(const std::string& bytes) {
    boost::beast::http::request_parser<boost::beast::http::empty_body> parser;
    boost::beast::error_code error;
    parser.put(boost::asio::buffer(bytes), error);
    if (error || !parser.is_header_done()) return;
    std::string failure;
    const auto response = net::websocket_handshake::Answer(parser.get(), failure);
    if ((response.result_int() == 101) != failure.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto peer = data[0] & 1 ? Reader::Peer::Client : Reader::Peer::Server;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (ReadAll(peer, bytes, bytes.size() + 1) != ReadAll(peer, bytes, 1)) std::abort();
    AnswerRequest(bytes);
    return 0;
}
