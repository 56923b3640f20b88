// The text chat on quiz-server, over loopback: devices of two rooms, each with a chat client on a link of its own;
// raw clients that forge another device's user id, use another room's channel or send malformed chat texts; and the
// server's chat options (application id, key file).
#include <algorithm>
#include <csignal>
#include <fstream>

#include "platform/net/chat/ChatClient.h"
#include "tests/server/RawWebSocket.h"
#include "tests/server/RemoteRoomFixture.h"
#include "tests/support/ChatRecorder.h"
#include "tests/support/TempFolders.h"

namespace {

using servertest::Lines;
using servertest::RawWebSocket;
using servertest::RemoteDevice;

// Pairs a room device with a chat client that uses that device's room client. The device is only
// referred to and must outlive this. The recorder is declared before the client because the client
// is constructed with it, and is therefore also destroyed after it.
struct ChatDevice {
    ChatDevice(RemoteDevice& device, std::string channel)
        : room(device), channel(std::move(channel)), client(recorder, device.client) {}
    RemoteDevice& room;
    std::string channel;
    testsupport::ChatRecorder recorder;
    net::ChatClient client;
};

// Adds chat to the room fixture: Chatting gives real clients with a settled subscription, while
// the raw helpers build and read the JSON texts themselves, so that tests can send what the chat
// client would not.
class ServerChat : public servertest::RemoteRoomFixture {
protected:
    explicit ServerChat(const std::vector<std::string>& serverArgs = {}) : RemoteRoomFixture(serverArgs) {}

    // A device in `room`, its chat connected and subscribed to the room's channel, what it saw so far taken.
    ChatDevice& Chatting(const std::string& nickName, const std::string& room, const std::string& appId = "quiz") {
        // The device enters the room first. The chat lives in a deque, so the reference returned
        // here and the one in the update callback survive later additions.
        ChatDevice& chat = chats.emplace_back(InRoom(nickName, room), room);
        loop.onUpdate.Add([&chat] { chat.client.Service(); });
        chat.client.Connect(appId, "1", nickName);
        EXPECT_TRUE(StepUntil([&] { return chat.client.CanChat(); })) << nickName << " got no chat";
        chat.client.Subscribe({room});
        // Its line reaching every device on the channel, itself included, shows the subscription made.
        chat.client.PublishMessage(room, "ready");
        const std::string ready = "messages " + room + " " + nickName + ":ready";
        // The newcomer's "ready" also reaches the devices that were there before, so their
        // recorders are waited for and emptied too. When Bob joins Ann's channel, both are
        // handled; a device on another channel is skipped, since the line would never come.
        for (ChatDevice& c : chats) {
            if (c.channel != room) continue;
            EXPECT_TRUE(StepUntil([&] { return std::count(c.recorder.seen.begin(), c.recorder.seen.end(), ready); }));
            c.recorder.Take();
        }
        return chat;
    }
    // The raw client's next text after the `read` it has read, once it came ("closed" when none will).
    std::string NextText(RawWebSocket& raw, size_t& read) {
        // Received texts are never removed, so the caller's counter marks the next one. Texts that
        // arrived before a close are still handed out first: with one unread text on a closed
        // connection, the first call returns it and the second returns "closed".
        EXPECT_TRUE(StepUntil([&] { return raw.Received().size() > read || raw.Closed(); }));
        return raw.Received().size() > read ? raw.Received()[read++] : "closed";
    }
    // A raw room connection in `room` as `nickName`; the chat token the server gave it.
    std::string RawMemberToken(RawWebSocket& raw, const std::string& nickName, const std::string& room) {
        // The three requests go out in order without waiting for replies; the loop below then
        // passes over all replies until the token's. A refused room request therefore does not end
        // the search, which the nick name test relies on.
        size_t read = 0;
        raw.Send(R"({"type":"hello","appId":"quiz","gameVersion":"1","deviceKey":"raw-client-device-1"})");
        raw.Send(R"({"type":"joinOrCreateRoom","name":")" + room +
                 R"(","options":{"visible":true,"maxPlayers":0,"customProperties":{},"lobbyListedKeys":[]},"nickName":")" +
                 nickName + R"("})");
        raw.Send(R"({"type":"requestChatToken"})");
        for (std::string text = NextText(raw, read); text != "closed"; text = NextText(raw, read)) {
            const std::string prefix = R"({"type":"tokenForChat","token":")";
            // The 2 is the closing quote and brace: for a token "abc" the text is 5 characters
            // longer than the prefix, which leaves 3.
            if (text.starts_with(prefix)) return text.substr(prefix.size(), text.size() - prefix.size() - 2);
        }
        return "";
    }
    // The values are pasted in unescaped, so a test may put in a user id and a token that do not
    // belong together.
    static std::string Connect(const std::string& userId, const std::string& token, const std::string& appId = "quiz") {
        return R"({"type":"chatConnect","appId":")" + appId + R"(","appVersion":"1","userId":")" + userId +
               R"(","token":")" + token + R"("})";
    }

    // As a member of the derived class this is destroyed before the base's devices, to which each
    // entry refers.
    std::deque<ChatDevice> chats;
};

TEST_F(ServerChat, LinesReachTheirRoomOnly) {
    ChatDevice& ann = Chatting("Ann", "Quiz_C_1");
    ChatDevice& bob = Chatting("Bob", "Quiz_C_1");
    ChatDevice& cid = Chatting("Cid", "Quiz_C_2");
    // Drops whatever reached the earlier devices while the later ones were still joining.
    for (ChatDevice* chat : {&ann, &bob, &cid}) chat->recorder.Take();
    ann.client.PublishMessage("Quiz_C_1", "hi");
    cid.client.PublishMessage("Quiz_C_2", "other room");
    ASSERT_TRUE(StepUntil([&] { return !bob.recorder.seen.empty() && !cid.recorder.seen.empty(); }));
    // The fence steps the loop through a full round trip in the room, which gives a line that
    // strayed into the wrong channel time to show up in the exact comparisons below.
    Fence(ann.room);
    EXPECT_EQ(ann.recorder.Take(), Lines{"messages Quiz_C_1 Ann:hi"});
    EXPECT_EQ(bob.recorder.Take(), Lines{"messages Quiz_C_1 Ann:hi"});
    EXPECT_EQ(cid.recorder.Take(), Lines{"messages Quiz_C_2 Cid:other room"});
}

TEST_F(ServerChat, AForgedUserIdIsRefusedAndItsLinkServesNoMore) {
    ChatDevice& ann = Chatting("Ann", "Quiz_C_1");
    RawWebSocket& member = Raw();
    const std::string token = RawMemberToken(member, "Eve", "Quiz_C_2");
    ASSERT_FALSE(token.empty());
    // Three ways to be refused: a genuine token with another's user id, a genuine token with one
    // character added, and a made-up token.
    const std::pair<std::string, std::string> forgeries[] = {
        {Connect("Ann", token), "the user id is not the device's nick name"},
        {Connect("Eve", token + "0"), "the chat token is not valid"},
        {Connect("Ann", "user1.99999999999999.deadbeef"), "the chat token is not valid"},
    };
    for (const auto& [text, reason] : forgeries) {
        // Each forgery gets its own link, because a refusal ends the chat on the link it came
        // over.
        RawWebSocket& chat = Raw();
        size_t read = 0;
        chat.Send(text);
        EXPECT_EQ(NextText(chat, read), R"({"type":"chatDisconnected","reason":")" + reason + R"("})");
        // This pair of user id and token would be valid, as Eve's room connection is still open;
        // only the earlier refusal on this link stands in its way.
        chat.Send(Connect("Eve", token));
        chat.Send(R"({"type":"chatPublish","channel":"Quiz_C_1","message":"spam"})");
    }
    // Three links with two texts each after the refusal make 6. Waiting for all of them is what
    // gives the zero count for Eve below its meaning: by then her valid connects have been
    // handled.
    EXPECT_TRUE(StepUntil([&] { return server.LogCount("a chat message after the chat ended was dropped") == 6; }));
    EXPECT_EQ(server.LogCount("Chat service: Eve connected"), 0);
    EXPECT_EQ(server.LogCount("Chat service: Ann connected"), 1) << "Ann's own session stands";
    ann.client.PublishMessage("Quiz_C_1", "still here");
    ASSERT_TRUE(StepUntil([&] { return !ann.recorder.seen.empty(); }));
    EXPECT_EQ(ann.recorder.Take(), Lines{"messages Quiz_C_1 Ann:still here"});
}

// A raw client that tries Bea's nick name in another room and in hers gets no room under it, so no chat
// session as Bea: her own session stands and nobody chats as her.
TEST_F(ServerChat, ATwinOfAPlayersNickNameGetsNoChatSessionAndEndsNoneOfHers) {
    // Her session has to exist before the twins come, so that there is one they could take over or
    // end.
    ChatDevice& bea = Chatting("Bea", "Quiz_C_1");
    for (const char* room : {"Quiz_C_2", "Quiz_C_1"}) {
        SCOPED_TRACE(room);
        RawWebSocket& twin = Raw();
        const std::string token = RawMemberToken(twin, "Bea", room);
        // A token is handed out even without a room; the refusal comes later, when the chat link
        // uses it.
        ASSERT_FALSE(token.empty());
        // The refusal is searched for rather than expected at a fixed place, since the server
        // sends other texts on this connection as well. It was requested before the token, so it
        // is looked for only once the token has come.
        EXPECT_NE(std::find(twin.Received().begin(), twin.Received().end(),
                            R"({"type":"roomRequestFailed","creating":false,"code":"other",)"
                            R"("message":"the nick name 'Bea' is held by another device"})"),
                  twin.Received().end());
        RawWebSocket& chat = Raw();
        size_t read = 0;
        chat.Send(Connect("Bea", token));
        EXPECT_EQ(NextText(chat, read), R"({"type":"chatDisconnected","reason":"the device is in no room"})");
    }
    bea.client.PublishMessage("Quiz_C_1", "still me");
    ASSERT_TRUE(StepUntil([&] { return !bea.recorder.seen.empty(); }));
    EXPECT_EQ(bea.recorder.Take(), Lines{"messages Quiz_C_1 Bea:still me"});
    // One connect in the whole log is her own from the start: neither twin got a session, and she
    // did not have to connect again.
    EXPECT_EQ(server.LogCount("Chat service: Bea connected"), 1);
    EXPECT_EQ(server.LogCount("replaced by a newer chat session"), 0);
}

TEST_F(ServerChat, AnotherRoomsChannelIsRefusedAndMalformedChatIsDropped) {
    ChatDevice& ann = Chatting("Ann", "Quiz_C_1");
    RawWebSocket& member = Raw();
    const std::string token = RawMemberToken(member, "Eve", "Quiz_C_2");
    RawWebSocket& chat = Raw();
    size_t read = 0;
    // Unlike the forgeries, this session is genuine, so what follows tests the rights of a
    // connected user.
    chat.Send(Connect("Eve", token));
    EXPECT_EQ(NextText(chat, read), R"({"type":"chatConnected"})");
    // No message field: this one is dropped with a log line and gets no reply, so the first reply
    // read below belongs to the subscribe request.
    chat.Send(R"({"type":"chatPublish","channel":"Quiz_C_1"})");
    // One allowed and one foreign channel in a single request: the foreign one is refused and the
    // other is still subscribed, which gives two replies.
    chat.Send(R"({"type":"chatSubscribe","channels":["Quiz_C_1","Quiz_C_2"]})");
    chat.Send(R"({"type":"chatPublish","channel":"Quiz_C_1","message":"spam"})");
    EXPECT_EQ(NextText(chat, read),
              R"({"type":"chatRefused","request":"subscribe","reason":"'Quiz_C_1' is not a channel of the device's room"})");
    EXPECT_EQ(NextText(chat, read), R"({"type":"chatSubscribed","channels":["Quiz_C_2"]})");
    // Having been refused the subscription, the device cannot publish there either.
    EXPECT_EQ(NextText(chat, read),
              R"({"type":"chatRefused","request":"publish","reason":"not subscribed to 'Quiz_C_1'"})");
    EXPECT_EQ(server.LogCount("a malformed chat message was dropped: chatPublish.message: missing"), 1);
    // Gives a leaked "spam" time to arrive before Ann's own line; the exact comparison would then
    // show both.
    Fence(ann.room);
    ann.client.PublishMessage("Quiz_C_1", "mine");
    ASSERT_TRUE(StepUntil([&] { return !ann.recorder.seen.empty(); }));
    EXPECT_EQ(ann.recorder.Take(), Lines{"messages Quiz_C_1 Ann:mine"}) << "no spam reached Ann";
}

TEST_F(ServerChat, AStoppingServerEndsTheChatWithItsGoodbye) {
    ChatDevice& ann = Chatting("Ann", "Quiz_C_1");
    // SIGTERM lets the server close its connections itself, whereas the SIGKILL of the destructor
    // would cut them off.
    server.Signal(SIGTERM);
    ASSERT_TRUE(StepUntil([&] { return !ann.recorder.seen.empty(); }));
    EXPECT_EQ(ann.recorder.Take(), Lines{"disconnected"});
    EXPECT_TRUE(log.Contains("Chat client: disconnected (the server said goodbye: closed by server)"));
    // Waits by stepping frames, so the clients can still answer the server's close. WaitForExit
    // only blocks this thread and polls no client, so it comes after.
    EXPECT_TRUE(StepUntil([&] { return server.LogCount("stopped") > 0; }));
    EXPECT_EQ(server.WaitForExit(), 0);
    // Counts cannot be negative, so a sum of 0 means that neither line was logged.
    EXPECT_EQ(server.LogCount("dropped without a goodbye") + server.LogCount("link lost"), 0)
        << "the chat link answers the server's close";
}

// The same fixture with a server started for one chat application id; the rooms keep using their
// own.
class ServerChatWithAppId : public ServerChat {
protected:
    ServerChatWithAppId() : ServerChat({"--chat-app-id", "quillora-chat"}) {}
};

TEST_F(ServerChatWithAppId, OnlyTheConfiguredApplicationConnects) {
    ChatDevice& ann = Chatting("Ann", "Quiz_C_1", "quillora-chat");
    EXPECT_TRUE(ann.client.CanChat());
    // Built by hand because Chatting expects the chat to come up and would fail the test on the
    // refusal wanted here.
    ChatDevice& bob = chats.emplace_back(InRoom("Bob", "Quiz_C_1"), "Quiz_C_1");
    loop.onUpdate.Add([&bob] { bob.client.Service(); });
    bob.client.Connect("other-app", "1", "Bob");
    ASSERT_TRUE(StepUntil([&] { return !bob.recorder.seen.empty(); }));
    EXPECT_EQ(bob.recorder.Take(), Lines{"disconnected"});
    // The client only sees a disconnect; the server's log tells that the application id was the
    // reason.
    EXPECT_EQ(server.LogCount("ended: unknown application id"), 1);
}

// Uses no fixture, because the fixture's SetUp requires a listening server and this one must
// refuse to start.
TEST(ServerChatKey, AKeyFileTooShortOrMissingStopsTheServer) {
    const std::filesystem::path shortKey = io::UniqueTempPath("chat-key");
    // The temporary stream is closed at the end of the statement, so the key is on disk before the
    // server starts.
    std::ofstream(shortKey) << "short";
    for (const std::string& path : {shortKey.string(), shortKey.string() + "-missing"}) {
        const auto outcome = servertest::ServerProcess::Run({"--port", "0", "--chat-key-file", path});
        // A server that kept running or died from a signal leaves no exit code, which does not
        // equal 1 either.
        EXPECT_EQ(outcome.exitCode, 1) << path;
        EXPECT_NE(outcome.errors.find("chat key file"), std::string::npos) << outcome.errors;
        // The key's content is the very word searched for, so an error message quoting the file
        // would be caught.
        EXPECT_EQ(outcome.errors.find("short"), std::string::npos) << "the key is never shown";
    }
    std::filesystem::remove(shortKey);
}

}  // namespace
