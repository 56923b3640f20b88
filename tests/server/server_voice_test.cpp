// The voice service on quiz-server, over loopback: devices' room connections ask for voice tokens, and raw voice
// links present them: forged, expired, replayed and other-room tokens are refused; frames reach the other
// listeners of the room's channel only; notices are the server's own; malformed voice texts are dropped; and the
// server's voice options.
#include <fstream>

#include "platform/net/voice/VoiceMessageCodec.h"
#include "tests/server/RawWebSocket.h"
#include "tests/server/RemoteRoomFixture.h"
#include "tests/support/TempFolders.h"
#include "tests/support/VoiceLines.h"

namespace {

using servertest::Lines;
using servertest::RawWebSocket;
using servertest::RemoteDevice;
namespace msg = net::msg;

// A voice link as a bare WebSocket: what it is told, decoded into lines.
struct VoiceLink {
    // Opens the socket only. Polling, reading and the wait for the open link are set up by
    // ServerVoice::Link.
    explicit VoiceLink(uint16_t port) : ws(port) {}
    RawWebSocket ws;
    // Index of the first message in ws.Received() not yet handed out. Messages are not removed
    // from there, so this alone marks the progress.
    size_t read = 0;
    void Send(const msg::VoiceClientMessage& message) { ws.Send(net::EncodeVoiceMessage(message)); }
};

// Short, so that the expiry test need not wait long. It binds the other tests too: a token meant
// to be accepted must be presented within this second, which is why Member asks for each one right
// where it is used.
constexpr double kTokenSeconds = 1;

class ServerVoice : public servertest::RemoteRoomFixture {
protected:
    ServerVoice() : RemoteRoomFixture({"--voice-token-seconds", std::to_string(kTokenSeconds)}) {}

    std::string Token(RemoteDevice& device, const std::string& purpose, const std::string& name,
                      const std::string& channel = "") {
        // The count is read before the request, so the answer is recognised however soon it comes.
        // A refusal counts as an answer too: the token is then empty and the reason is in
        // LastVoiceToken().refusal.
        const uint64_t before = device.client.VoiceTokensReceived();
        EXPECT_TRUE(device.client.RequestVoiceToken(purpose, name, channel));
        EXPECT_TRUE(StepUntil([&] { return device.client.VoiceTokensReceived() > before; }));
        return device.client.LastVoiceToken().token;
    }
    VoiceLink& Link() {
        // The polling handler and the callers hold references to the link, which stay good because
        // a deque doesn't move its elements when it grows at the end.
        VoiceLink& link = links.emplace_back(server.Port());
        loop.onInput.Add([&link] { link.ws.Poll(); });
        link.ws.StartReading();
        EXPECT_TRUE(StepUntil([&] { return link.ws.IsOpen(); }));
        return link;
    }
    // The link's next message as a line, once it came ("closed" when none will).
    std::string Next(VoiceLink& link) {
        EXPECT_TRUE(StepUntil([&] { return link.ws.Received().size() > link.read || link.ws.Closed(); }));
        // Messages that came before the close are still handed out one by one, and "closed" is
        // returned only when none is left.
        if (link.ws.Received().size() <= link.read) return "closed";
        std::string error;
        // `read` moves on even if decoding fails, so a bad message yields one "undecodable" line
        // and doesn't block those after it.
        const auto message = net::DecodeVoiceServerMessage(link.ws.Received()[link.read++], error);
        return message ? testsupport::VoiceLine(*message) : "undecodable: " + error;
    }
    std::string Login(const std::string& name, const std::string& token) {
        VoiceLink& link = Link();
        // Link() has already added this link, so the number in the account is its place counted
        // from 1: the fourth link logs Ann in as "acc-Ann4". The tests can find that link again at
        // links[3].
        link.Send(msg::VoiceLogin{"acc-" + name + std::to_string(links.size()), name, token});
        return Next(link);
    }
    // Logged in as `name` and joined to the room's channel `channel` with audio and text, transmitting.
    VoiceLink& Member(RemoteDevice& device, const std::string& name, const std::string& channel) {
        VoiceLink& link = Link();
        link.Send(msg::VoiceLogin{"acc-" + name, name, Token(device, "login", name)});
        EXPECT_EQ(Next(link), "in acc-" + name);
        link.Send(msg::VoiceJoin{channel, 0, true, true, true, Token(device, "connect", "", channel)});
        // Only the login and state answers are consumed. The "added" lines that follow stay
        // unread, and the caller has to take them before expecting anything else.
        EXPECT_EQ(Next(link), "state " + channel + " a1 t1 x1");
        return link;
    }
    // Steps until every message sent to the link so far is there, then its lines from `link.read` on.
    Lines Rest(VoiceLink& link, size_t count) {
        Lines lines;
        // Takes exactly `count` lines and waits for each. A surplus message stays unread and shows
        // up in the next comparison on that link.
        for (size_t i = 0; i < count; ++i) lines.push_back(Next(link));
        return lines;
    }

    std::deque<VoiceLink> links;
};

TEST_F(ServerVoice, ForgedExpiredReplayedAndOtherRoomTokensAreRefused) {
    // The devices' nick names carry a suffix, and voice uses the part before the underscore:
    // "Ann_x" logs in as "Ann".
    RemoteDevice& ann = InRoom("Ann_x", "Quiz_C_1");
    RemoteDevice& eve = InRoom("Eve_y", "Quiz_C_2");
    const std::string fresh = Token(ann, "login", "Ann");
    std::string forged = fresh;
    // Changes the last character whatever it was: '0' becomes '1' and anything else becomes '0'.
    // The rest of the token stays as issued.
    forged.back() = forged.back() == '0' ? '1' : '0';
    EXPECT_EQ(Login("Ann", forged), "out the login token is not valid");
    EXPECT_EQ(Login("Ann", "login.user1.00.416e6e.1.99999999999999.00"), "out the login token is not valid");
    // The token is genuine but Eve's, so it is the name that doesn't fit, and the refusal says so.
    EXPECT_EQ(Login("Ann", Token(eve, "login", "Eve")), "out the display name is not the device's player name");
    // The refusal of the forged copy has not used up the real token. This login does, so the same
    // token fails the next time.
    EXPECT_EQ(Login("Ann", fresh), "in acc-Ann4");
    EXPECT_EQ(Login("Ann", fresh), "out the login token is not valid") << "replayed";

    const std::string expired = Token(ann, "login", "Ann");
    // The clock starts once the token is here, thus after it was issued, and the extra 0.2 seconds
    // put the login clearly past its lifetime. Waiting in StepUntil keeps the connections served
    // meanwhile.
    const auto issued = std::chrono::steady_clock::now();
    EXPECT_TRUE(StepUntil([&] {
        return std::chrono::steady_clock::now() - issued > std::chrono::duration<double>(kTokenSeconds + 0.2);
    }));
    EXPECT_EQ(Login("Ann", expired), "out the login token is not valid") << "expired";

    EXPECT_EQ(Token(ann, "connect", "", "Quiz_C_2"), "") << "no token for another room's channel";
    EXPECT_EQ(ann.client.LastVoiceToken().refusal, "'Quiz_C_2' is not a voice channel of the device's room");
    // The link of Ann's one good login, the fourth made in this test.
    VoiceLink& annLink = links[3];
    // The token is valid for that channel but was issued to Eve. Only the join fails, with
    // everything off in the state. Ann's login goes on, as the later "out the room was left" on
    // this link shows.
    annLink.Send(msg::VoiceJoin{"Quiz_C_2", 0, true, true, true, Token(eve, "connect", "", "Quiz_C_2")});
    EXPECT_EQ(Next(annLink), "state Quiz_C_2 a0 t0 x0 error: the connect token is not valid") << "Eve's token";

    // Fetched while Ann is still in the first room and presented after her move. It must be used
    // within its lifetime, or the refusal would be the one for an invalid token and not the one
    // about the room.
    const std::string beforeMoving = Token(ann, "login", "Ann");
    ann.client.LeaveRoom();
    // Leaving the room ends the voice login too, without a request on the voice link.
    EXPECT_EQ(Next(annLink), "out the room was left");
    EXPECT_TRUE(StepUntil([&] { return !ann.client.InRoom(); }));
    EXPECT_TRUE(ann.client.JoinOrCreateRoom("Quiz_C_3"));
    EXPECT_TRUE(StepUntil([&] { return ann.client.InRoom(); }));
    EXPECT_EQ(Login("Ann", beforeMoving), "out the login token is of another room");
    // Counts over the whole server log, so a login wrongly granted to this account at any point
    // above would show.
    EXPECT_EQ(server.LogCount("Voice service: Ann (acc-Ann4) logged in"), 1) << "the one good login only";
}

// A device of another player under Bea's exact nick name gets into no room, in hers or another, so no voice
// token under her name: her channel hears of nobody but her.
TEST_F(ServerVoice, ATwinOfAPlayersNickNameGetsNoVoiceLogin) {
    RemoteDevice& beaDevice = InRoom("Bea_7", "Quiz_C_1");
    VoiceLink& bea = Member(beaDevice, "Bea", "Quiz_C_1");
    // Read here so that Bea's link has nothing unread, and the next message on it must be her own
    // text.
    EXPECT_EQ(Next(bea), "added Quiz_C_1 Bea a1");
    for (const char* room : {"Quiz_C_1", "Quiz_C_2"}) {
        SCOPED_TRACE(room);
        RemoteDevice& twin = Connected("Bea_7");
        EXPECT_TRUE(twin.client.JoinOrCreateRoom(room));
        EXPECT_EQ(TakeWhenSeen(twin, 1), Lines{"joinFailed other"});
        // The failed join leaves the twin in no room, and without a room there is no token,
        // whatever name is asked for.
        EXPECT_EQ(Token(twin, "login", "Bea"), "");
        EXPECT_EQ(twin.client.LastVoiceToken().refusal, "the device is in no room");
    }
    Fence(beaDevice);
    bea.Send(msg::VoiceSendText{"Quiz_C_1", "still me", "", ""});
    // Messages on a link are read in order, so a twin added to the channel would have appeared
    // before this text.
    EXPECT_EQ(Next(bea), "text Quiz_C_1 Bea: still me") << "nobody was added to her channel in between";
    EXPECT_EQ(server.LogCount("logged in"), 1);
}

TEST_F(ServerVoice, FramesAndTextsReachTheirRoomsChannelOnly) {
    RemoteDevice& annDevice = InRoom("Ann", "Quiz_C_1");
    RemoteDevice& bobDevice = InRoom("Bob", "Quiz_C_1");
    RemoteDevice& cidDevice = InRoom("Cid", "Quiz_C_2");
    VoiceLink& ann = Member(annDevice, "Ann", "Quiz_C_1");
    VoiceLink& bob = Member(bobDevice, "Bob", "Quiz_C_1");
    VoiceLink& cid = Member(cidDevice, "Cid", "Quiz_C_2");
    // Ann was there first and hears of Bob when he joins, while Bob is told of Ann and then of
    // himself. Both therefore hold the same two lines.
    EXPECT_EQ(Rest(ann, 2), (Lines{"added Quiz_C_1 Ann a1", "added Quiz_C_1 Bob a1"}));
    EXPECT_EQ(Rest(bob, 2), (Lines{"added Quiz_C_1 Ann a1", "added Quiz_C_1 Bob a1"}));
    EXPECT_EQ(Next(cid), "added Quiz_C_2 Cid a1");
    ann.Send(msg::VoiceAudioFrame{"Quiz_C_1", 1, "T2dnUw=="});
    // An empty text with a status and an address: the server builds the line from the sender's
    // name and those two fields, and passes the fields on as well.
    ann.Send(msg::VoiceSendText{"Quiz_C_1", "", "Open", "10.0.0.5"});
    // The same pattern typed as plain text arrives as it is, without the bracketed fields, so
    // receivers can tell it from a real notice.
    ann.Send(msg::VoiceSendText{"Quiz_C_1", "<Open>x:1.2.3.4", "", ""});
    cid.Send(msg::VoiceAudioFrame{"Quiz_C_1", 1, "Q2lk"});  // not its channel
    // The frame arrives with its data unchanged and with the account "acc-Ann" added, which Ann's
    // message didn't carry. Frame and texts keep the order in which they were sent.
    EXPECT_EQ(Rest(bob, 3), (Lines{"audio Quiz_C_1 acc-Ann 1 T2dnUw==", "text Quiz_C_1 Ann: <Open>Ann:10.0.0.5 [Open 10.0.0.5]",
                                   "text Quiz_C_1 Ann: <Open>x:1.2.3.4"}));
    EXPECT_EQ(Rest(ann, 2), (Lines{"text Quiz_C_1 Ann: <Open>Ann:10.0.0.5 [Open 10.0.0.5]",
                                   "text Quiz_C_1 Ann: <Open>x:1.2.3.4"}))
        << "no frame back to its sender";
    cid.Send(msg::VoiceLogout{});
    // The logout's answer serves as an end mark: anything that had reached Cid earlier would be
    // read in its place.
    EXPECT_EQ(Next(cid), "out logged out") << "nothing of room 1 reached Cid";
    EXPECT_EQ(server.LogCount("frames from Cid dropped: it does not transmit into 'Quiz_C_1'"), 1);
}

TEST_F(ServerVoice, AMemberWhoJoinsLateReadsTheChannelsArchive) {
    RemoteDevice& annDevice = InRoom("Ann", "Quiz_C_1");
    VoiceLink& ann = Member(annDevice, "Ann", "Quiz_C_1");
    EXPECT_EQ(Next(ann), "added Quiz_C_1 Ann a1");
    for (const char* text : {"one", "two", "three"}) ann.Send(msg::VoiceSendText{"Quiz_C_1", text, "", ""});
    EXPECT_EQ(Rest(ann, 3), (Lines{"text Quiz_C_1 Ann: one", "text Quiz_C_1 Ann: two", "text Quiz_C_1 Ann: three"}));
    RemoteDevice& bobDevice = InRoom("Bob", "Quiz_C_1");
    VoiceLink& bob = Member(bobDevice, "Bob", "Quiz_C_1");
    // Joining alone brings no old texts. Bob has to ask for them.
    EXPECT_EQ(Rest(bob, 2), (Lines{"added Quiz_C_1 Ann a1", "added Quiz_C_1 Bob a1"}));
    // The 2 is the most lines wanted. Of the three texts the newest two come back, older one
    // first, so "one" is left out. Each answer carries the query's id "q1", and the closing line
    // gives the count.
    bob.Send(msg::VoiceArchiveQuery{"Quiz_C_1", "q1", 0, 0, "", 2, "", "", 0});
    EXPECT_EQ(Rest(bob, 3), (Lines{"archived Quiz_C_1 q1 Ann: two", "archived Quiz_C_1 q1 Ann: three",
                                   "archive done Quiz_C_1 q1 2"}));
}

TEST_F(ServerVoice, MalformedVoiceTextsAreDroppedAndTheLinkServesOn) {
    RemoteDevice& annDevice = InRoom("Ann", "Quiz_C_1");
    VoiceLink& ann = Member(annDevice, "Ann", "Quiz_C_1");
    EXPECT_EQ(Next(ann), "added Quiz_C_1 Ann a1");
    // Written as raw JSON because the first text lacks a field and the second has a negative
    // sequence, and both must reach the server in just that form.
    ann.ws.Send(R"({"type":"voiceSendText","channel":"Quiz_C_1","text":"hi"})");
    ann.ws.Send(R"({"type":"voiceAudioFrame","channel":"Quiz_C_1","sequence":-3,"data":"AA=="})");
    ann.Send(msg::VoiceSendText{"Quiz_C_1", "still here", "", ""});
    // The next message is the valid text, so the malformed ones got no answer and didn't end the
    // login. As the server had them first, their log lines can be checked without waiting.
    EXPECT_EQ(Next(ann), "text Quiz_C_1 Ann: still here");
    EXPECT_EQ(server.LogCount("a malformed voice message was dropped: voiceSendText.matchStatus: missing"), 1);
    EXPECT_EQ(server.LogCount("a malformed voice message was dropped: voiceAudioFrame.sequence"), 1);
    ann.Send(msg::VoiceLogout{});
    EXPECT_EQ(Next(ann), "out logged out");
    ann.Send(msg::VoiceSendText{"Quiz_C_1", "gone", "", ""});
    // A message after the logout gets no answer to wait for, so the test steps until the server's
    // log shows that it was dropped.
    EXPECT_TRUE(StepUntil([&] { return server.LogCount("a voice message after the voice ended was dropped") == 1; }));
}

// Needs no fixture, as each run is expected to end by itself with an exit code and an error text.
TEST(ServerVoiceOptions, ABadKeyFileOrLifetimeStopsTheServer) {
    const std::filesystem::path shortKey = io::UniqueTempPath("voice-key");
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // server reads it.
    std::ofstream(shortKey) << "short";
    // A key file that can't be used ends with exit code 1, a lifetime out of range with 2. The
    // lifetimes tried are 0 and 91.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string error;
    } cases[] = {
        {{"--voice-key-file", shortKey.string()}, 1, "voice key file"},
        {{"--voice-key-file", shortKey.string() + "-missing"}, 1, "voice key file"},
        {{"--voice-token-seconds", "0"}, 2, "bad value '0' for --voice-token-seconds"},
        {{"--voice-token-seconds", "91"}, 2, "bad value '91' for --voice-token-seconds"},
    };
    for (const auto& [args, exitCode, error] : cases) {
        // Port 0 lets the system choose a free port, so a run can't fail over a port in use.
        std::vector<std::string> all{"--port", "0"};
        all.insert(all.end(), args.begin(), args.end());
        const auto outcome = servertest::ServerProcess::Run(all);
        EXPECT_EQ(outcome.exitCode, exitCode) << args.back();
        EXPECT_NE(outcome.errors.find(error), std::string::npos) << outcome.errors;
        // The file's content is the word looked for here. The errors may name the file, so its
        // path must not contain "short" either.
        EXPECT_EQ(outcome.errors.find("short"), std::string::npos) << "the key is never shown";
    }
    std::filesystem::remove(shortKey);
}

}  // namespace
