// WebSocket framing: headers of every length form, masking, messages joined from fragments, control frames
// between fragments, text that must be UTF-8, and the frames the protocol forbids; the gathered write; the opening handshake's key check.
#include <gtest/gtest.h>

#include <boost/asio/buffers_iterator.hpp>
#include <boost/beast/http/field.hpp>

#include "platform/net/websocket/WebSocketFrameReader.h"
#include "platform/net/websocket/WebSocketHandshake.h"
#include "platform/net/websocket/WebSocketOutbox.h"
#include "tests/platform/net/websocket/net_websocket_wire.h"

namespace {

using namespace net;
namespace frame = websocket_frame;
using Peer = WebSocketFrameReader::Peer;
using Kind = WebSocketFrameReader::Event::Kind;
using Lines = std::vector<std::string>;

// The longest round trip below is 65536 bytes, so a limit under that would turn its message into a
// size failure.
constexpr size_t kLimit = 70000;  // room for a 65536-byte message
const frame::MaskKey kMask = nettest::kTestMask;
constexpr uint8_t kFinal = nettest::kFinalBit;
using nettest::Describe;
using nettest::RawFrame;

// The low bit is the text opcode. With `final` false the first byte is 0x01 instead of 0x81, and
// the message stays open until a More() with `final` true. RawFrame masks by default, so these are
// frames as a client sends them.
std::string Text(std::string payload, bool final = true) { return RawFrame((final ? kFinal : 0) | 1, payload); }
// Opcode 0 continues the message already open, so the first byte is 0x80 or 0x00.
std::string More(std::string payload, bool final) { return RawFrame(final ? kFinal : 0, payload); }
// The final bit is always set here; the fragmented ping case has to call RawFrame itself to leave
// it out.
std::string Control(uint8_t opcode, std::string payload) { return RawFrame(kFinal | opcode, payload); }

// Every event read from `stream` handed over `chunk` bytes at a time, as a socket may deliver it.
Lines ReadAll(Peer peer, const std::string& stream, size_t chunk, size_t limit = kLimit) {
    // One reader serves the whole stream, because it carries the fragments of an open message from
    // one chunk to the next.
    WebSocketFrameReader reader(peer, limit);
    std::string pending;
    Lines events;
    for (size_t at = 0; at < stream.size();) {
        pending += stream.substr(at, chunk);
        at += chunk;
        // A chunk may complete several frames, so the reader is asked again until it needs more
        // bytes. With one-byte chunks most rounds end at once with NeedMore.
        for (;;) {
            size_t used = 0;
            const auto event = reader.Next(pending.data(), pending.size(), used);
            // Describe makes a string of its own before the erase below, so the result does not
            // depend on bytes in `pending`.
            if (event.kind != Kind::NeedMore) events.push_back(Describe(event));
            // Erased whatever the kind of event, so that bytes the reader took without reporting
            // anything are not offered to it twice.
            pending.erase(0, used);
            if (event.kind == Kind::NeedMore) break;
            // The stream ends at a failure: the bytes behind it are neither read nor reported as
            // left over.
            if (event.kind == Kind::Failure) return events;
        }
    }
    // A stream that stops inside a frame gets an extra line, so a reader that leaves bytes untaken
    // cannot pass for one that read everything.
    if (!pending.empty()) events.push_back("left over " + std::to_string(pending.size()));
    return events;
}

// The lengths lie on both sides of each change of form: 125 still fits the second byte, 126 to
// 65535 take two more bytes, and 65536 takes eight more.
TEST(WebSocketFrames, EveryLengthFormRoundTripsMaskedAndUnmasked) {
    const struct {
        size_t length;
        size_t headerBytes;  // unmasked
    } cases[] = {{0, 2}, {125, 2}, {126, 4}, {65535, 4}, {65536, 10}};
    for (const auto& c : cases) {
        for (const bool masked : {false, true}) {
            SCOPED_TRACE(std::to_string(c.length) + (masked ? " masked" : " unmasked"));
            std::string payload(c.length, 'x');
            // A run of one letter would look the same with bytes swapped or shifted; the cycling
            // alphabet shows it.
            for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>('a' + i % 26);
            frame::Header header;
            const std::optional<frame::MaskKey> mask = masked ? std::optional(kMask) : std::nullopt;
            // The header buffer has room for the longest form, so only the first `used` bytes
            // belong on the wire. For 126 masked bytes that is 4 + 4 = 8.
            const size_t used = frame::WriteHeader(header, frame::Opcode::Text, payload.size(), mask);
            EXPECT_EQ(used, c.headerBytes + (masked ? 4 : 0));
            std::string wire = payload;
            // Masking works in place, so it is done on the copy and `payload` stays readable for
            // the comparisons below.
            if (masked) frame::ApplyMask(wire.data(), wire.size(), kMask);
            wire.insert(0, reinterpret_cast<const char*>(header.data()), used);
            EXPECT_EQ(wire, RawFrame(kFinal | 1, payload, masked)) << "the layout the protocol fixes";
            // Peer names the sender: a client's frames have to be masked and a server's must not
            // be, so the mask decides which one the reader expects.
            WebSocketFrameReader reader(masked ? Peer::Client : Peer::Server, kLimit);
            size_t taken = 0;
            const auto event = reader.Next(wire.data(), wire.size(), taken);
            ASSERT_EQ(event.kind, Kind::Message) << Describe(event);
            EXPECT_EQ(event.text, payload);
            EXPECT_EQ(taken, wire.size());
            // A frame cut short asks for the rest of it.
            WebSocketFrameReader cut(masked ? Peer::Client : Peer::Server, kLimit);
            EXPECT_EQ(cut.Next(wire.data(), wire.size() - 1, taken).kind, Kind::NeedMore);
            // BytesWanted is given the number of bytes already held. For the empty unmasked frame
            // the cut falls inside the two-byte header, for the longer ones in the payload, and
            // one byte is missing either way.
            EXPECT_EQ(cut.BytesWanted(wire.size() - 1), 1u) << "the byte cut off";
        }
    }
}

TEST(WebSocketFrames, TheReaderJoinsFragmentsAndRefusesWhatTheProtocolForbids) {
    // Longer than 20 bytes, so Describe reports it by its size, as "message 200 bytes".
    const std::string big(200, 'b');
    // A close payload starts with its status in two bytes, high byte first: \x03\xE8 is 3 * 256 +
    // 232 = 1000, and \x03\xED is 1005, which is reported for a close without a status but may not
    // be sent as one.
    const struct {
        const char* what;
        Peer from;
        std::string stream;
        Lines events;
        // Only the size cases set their own. The limit is inclusive and counts the joined message:
        // 200 bytes pass at 200 and fail at 199, also as two fragments of 100.
        size_t limit = kLimit;
    } cases[] = {
        {"two messages", Peer::Client, Text("one") + Text(""), {"message one", "message "}},
        {"fragments", Peer::Client, Text("He", false) + More("l", false) + More("lo", true), {"message Hello"}},
        {"control frames between fragments", Peer::Client,
         Text("a", false) + Control(9, "p") + More("b", false) + Control(10, "q") + More("c", true) + Text("d"),
         {"ping p", "pong q", "message abc", "message d"}},
        {"a close with a status", Peer::Client, Control(8, std::string("\x03\xE8", 2) + "bye"), {"close 1000 bye"}},
        {"a close without one", Peer::Client, Control(8, ""), {"close 1005 "}},
        {"an application's close code", Peer::Client, Control(8, "\x0F\xA0"), {"close 4000 "}},
        {"a server's frames are unmasked", Peer::Server, RawFrame(kFinal | 1, "hi", false), {"message hi"}},
        {"a binary message", Peer::Client, RawFrame(kFinal | 2, "\x01\x02"), {"message \x01\x02"}},
        {"an unknown data opcode", Peer::Client, Text("ok") + Control(3, ""), {"message ok", "failure 1002 a frame of an unknown type"}},
        {"an unknown control opcode", Peer::Client, Control(0xB, ""), {"failure 1002 a frame of an unknown type"}},
        {"a reserved bit", Peer::Client, RawFrame(kFinal | 0x40 | 1, "x"), {"failure 1002 a frame with reserved bits set"}},
        {"an unmasked client frame", Peer::Client, RawFrame(kFinal | 1, "x", false),
         {"failure 1002 an unmasked frame from the client"}},
        {"a masked server frame", Peer::Server, Text("x"), {"failure 1002 a masked frame from the server"}},
        {"a continuation of nothing", Peer::Client, More("x", true), {"failure 1002 a continuation of no message"}},
        {"a message inside a fragmented one", Peer::Client, Text("a", false) + Text("b"),
         {"failure 1002 a new message inside a fragmented one"}},
        {"a fragmented ping", Peer::Client, RawFrame(9, "p"), {"failure 1002 a fragmented control frame"}},
        {"a ping over 125 bytes", Peer::Client, Control(9, std::string(126, 'p')),
         {"failure 1002 a control frame over 125 bytes"}},
        {"a close of one byte", Peer::Client, Control(8, "\x03"), {"failure 1002 a close frame with a bad status"}},
        {"a close code only local ends use", Peer::Client, Control(8, "\x03\xED"),
         {"failure 1002 a close frame with a bad status"}},
        {"a close code below 1000", Peer::Client, Control(8, "\x03\xE7"),
         {"failure 1002 a close frame with a bad status"}},
        {"a close reason that is not UTF-8", Peer::Client, Control(8, "\x03\xE8" "caf\xC3"),
         {"failure 1007 a close reason that is not UTF-8"}},
        {"a close reason in UTF-8", Peer::Client, Control(8, "\x03\xE8" "caf\xC3\xA9"), {"close 1000 caf\xC3\xA9"}},
        {"a length not in its shortest form", Peer::Client, std::string("\x81\xFE\x00\x05", 4) + "MASKhello",
         {"failure 1002 a frame length not in its shortest form"}},
        {"one frame over the limit", Peer::Client, Text(big), {"failure 1009 a message over the size limit arrived"}, 199},
        {"fragments over the limit", Peer::Client, Text(big.substr(0, 100), false) + More(big.substr(0, 100), true),
         {"failure 1009 a message over the size limit arrived"}, 199},
        {"a message at the limit", Peer::Client, Text(big), {"message 200 bytes"}, 200},
        {"UTF-8 text cut between fragments", Peer::Client, Text("caf\xC3", false) + More("\xA9", true),
         {"message caf\xC3\xA9"}},
        {"text that is not UTF-8", Peer::Client, Text("ok") + Text("caf\xC3"),
         {"message ok", "failure 1007 a text message that is not UTF-8"}},
        {"fragments that are not UTF-8", Peer::Client, Text("a", false) + More("\xFF", true),
         {"failure 1007 a text message that is not UTF-8"}},
        {"binary bytes need not be UTF-8", Peer::Client, RawFrame(kFinal | 2, "\xFF"), {"message \xFF"}},
        {"nothing is read after a failure", Peer::Client, Control(3, "") + Text("x"),
         {"failure 1002 a frame of an unknown type"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadAll(c.from, c.stream, c.stream.size(), c.limit), c.events);
        // Single bytes put a cut at every position, inside headers, masks and UTF-8 sequences too,
        // and must give the same events as one read.
        EXPECT_EQ(ReadAll(c.from, c.stream, 1, c.limit), c.events) << "fed one byte at a time";
    }
}

TEST(WebSocketFrames, AnOversizeFrameFailsOnItsHeaderAlone) {
    WebSocketFrameReader reader(Peer::Client, 1000);
    // 1001 bytes need the two-byte length, so the header is 2 + 2 + 4 = 8 bytes with its mask.
    // None of the payload is handed over, so NeedMore here would mean the reader waits for data it
    // is going to refuse.
    std::string header = Text(std::string(1001, 'x')).substr(0, 8);
    size_t used = 0;
    EXPECT_EQ(reader.Next(header.data(), header.size(), used).kind, Kind::Failure);
}

TEST(WebSocketOutbox, GathersQueuedFramesIntoOneWriteOfSharedPayloads) {
    for (const bool masked : {false, true}) {
        SCOPED_TRACE(masked ? "a client's, masked" : "a server's");
        WebSocketOutbox outbox(masked);
        std::vector<std::shared_ptr<const std::string>> texts;
        // Three more than one write takes, so some stay behind. The sizes grow as 1, 51, 101, 151,
        // which passes 125 and brings in the longer header form.
        for (size_t i = 0; i < WebSocketOutbox::kMaxFramesPerWrite + 3; ++i) {
            texts.push_back(std::make_shared<const std::string>(std::string(i * 50, 'a') + std::to_string(i)));
            outbox.Push({frame::Opcode::Text, texts.back()});
        }
        outbox.Push({frame::Opcode::Ping, std::make_shared<const std::string>()});
        // Counted as on the wire: the empty ping too, and each header by its length form and mask.
        size_t queued = frame::HeaderBytes(0, masked);
        for (const auto& text : texts) queued += frame::HeaderBytes(text->size(), masked) + text->size();
        EXPECT_EQ(outbox.QueuedBytes(), queued);

        const auto& buffers = outbox.Gather();
        EXPECT_TRUE(outbox.Writing());
        EXPECT_EQ(buffers.size(), 2 * WebSocketOutbox::kMaxFramesPerWrite) << "a header and a payload each";
        if (!masked) {
            // Compares addresses, not contents: an unmasked payload goes out without a copy. A
            // masked one differs from the shared text, so it is left out of this check.
            EXPECT_EQ(buffers[1].data(), texts[0]->data()) << "the payload is the shared text";
        }
        // Joins the separate buffers into the byte sequence a socket would send, so the reader can
        // check their order as well.
        std::string wire(boost::asio::buffers_begin(buffers), boost::asio::buffers_end(buffers));
        size_t gathered = 0;
        for (size_t i = 0; i < WebSocketOutbox::kMaxFramesPerWrite; ++i)
            gathered += frame::HeaderBytes(texts[i]->size(), masked) + texts[i]->size();
        EXPECT_EQ(wire.size(), gathered) << "the count agrees with the bytes written";
        Lines read = ReadAll(masked ? Peer::Client : Peer::Server, wire, wire.size());
        // Stops the test here on a wrong count, since the next line reads the first element.
        ASSERT_EQ(read.size(), WebSocketOutbox::kMaxFramesPerWrite);
        EXPECT_EQ(read[0], "message 0");
        EXPECT_EQ(*texts[1], std::string(50, 'a') + "1") << "masking never touches the shared text";

        outbox.DropUnsent();  // the three texts and the ping behind the write
        // Written() releases the gathered frames, which DropUnsent() had to leave alone while
        // their write was under way. Only both calls together bring the count back to zero.
        outbox.Written();
        EXPECT_TRUE(outbox.Empty());
        EXPECT_FALSE(outbox.Writing());
        EXPECT_EQ(outbox.QueuedBytes(), 0u);
    }
}

TEST(WebSocketHandshake, TheServerAnswersOnlyAWebSocketUpgradeAndTheClientChecksItsKey) {
    namespace handshake = websocket_handshake;
    using boost::beast::http::field;
    // The sample pair of RFC 6455. A fixed answer is needed because the checks below would also
    // pass if both ends computed the same wrong value.
    EXPECT_EQ(handshake::AcceptKey("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");

    std::string key;
    // MakeRequest also hands back the key it put in the request; the client has to keep it to
    // check the answer.
    const handshake::Request good = handshake::MakeRequest("127.0.0.1:4500", key);
    std::string failure;
    const handshake::Response accepted = handshake::Answer(good, failure);
    EXPECT_EQ(accepted.result_int(), 101);
    EXPECT_TRUE(failure.empty()) << failure;
    EXPECT_TRUE(handshake::Accepted(accepted, key, failure)) << failure;
    std::string otherKey;
    // Called only for its key, which has to be new for each request; the answer to the first
    // request must not pass for this one.
    handshake::MakeRequest("127.0.0.1:4500", otherKey);
    EXPECT_NE(otherKey, key);
    EXPECT_FALSE(handshake::Accepted(accepted, otherKey, failure));
    EXPECT_EQ(failure, "the server's Sec-WebSocket-Accept does not match the key");

    // Each row spoils one field of a good request, so the status can be traced to that field
    // alone.
    const struct {
        const char* what;
        field name;
        const char* value;  // null removes the field
        int status;
    } refused[] = {
        {"no upgrade", field::upgrade, nullptr, 400},
        {"no key", field::sec_websocket_key, nullptr, 400},
        {"a key of the wrong size", field::sec_websocket_key, "c2hvcnQ=", 400},
        {"another version", field::sec_websocket_version, "8", 426},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each row, so that one row's change does not carry over into the next.
        handshake::Request request = good;
        if (c.value) request.set(c.name, c.value);
        else request.erase(c.name);
        const handshake::Response answer = handshake::Answer(request, failure);
        EXPECT_EQ(answer.result_int(), c.status);
        EXPECT_FALSE(failure.empty());
        // The client must turn the refusal down as well, although it holds the right key.
        EXPECT_FALSE(handshake::Accepted(answer, key, failure));
    }
}

}  // namespace
