// quiz-server with its connections on one or on several event-loop threads: the rooms keep their guarantees, each
// member gets every call of every sender, in the order sent, in one stream with the room's events.
#include <map>

#include "tests/server/RemoteRoomFixture.h"

namespace {

using servertest::RemoteDevice;
using servertest::kRecordingView;

class ServerThreads : public servertest::RemoteRoomFixture, public ::testing::WithParamInterface<int> {
protected:
    ServerThreads() : RemoteRoomFixture({"--threads", std::to_string(GetParam())}) {}
};

TEST_P(ServerThreads, EveryMemberGetsEachSendersCallsInOrderAmongTheRoomsEvents) {
    constexpr int kCalls = 30;
    for (const char* name : {"Ann", "Bea", "Cid", "Dan"}) InRoom(name);  // join numbers 1 to 4
    for (const char* name : {"Yan", "Zed"}) InRoom(name, "Quiz_2");      // a second room, busy at the same time
    for (RemoteDevice& d : devices) d.Take();
    RemoteDevice& dan = devices[3];
    for (int i = 0; i < kCalls; ++i) {
        if (i == kCalls / 2) dan.client.LeaveRoom();  // after his first half of the calls
        for (RemoteDevice& d : devices)
            if (&d != &dan || i < kCalls / 2)
                d.client.SendRpc(kRecordingView, "Step", net::RpcTarget::Others, net::MakeRpcArgs(i));
    }
    for (RemoteDevice& d : devices) d.client.Flush();
    const size_t expected[] = {2 * kCalls + kCalls / 2 + 1, 2 * kCalls + kCalls / 2 + 1, 2 * kCalls + kCalls / 2 + 1,
                               3 * kCalls, kCalls, kCalls};
    ASSERT_TRUE(StepUntil([&] {
        for (size_t at : {0, 1, 2, 4, 5})
            if (devices[at].seen.size() < expected[at]) return false;
        return true;
    }));
    for (size_t at : {0, 1, 2, 4, 5}) {
        SCOPED_TRACE(devices[at].client.NickName());
        std::map<std::string, int> next;  // sender's join number -> the next step expected from it
        bool danLeft = false;
        for (const std::string& line : devices[at].seen) {
            if (line == "left 4") {
                danLeft = true;
                continue;
            }
            const size_t step = line.rfind(' ');
            ASSERT_TRUE(line.starts_with("rpc Step from ")) << line;
            const std::string sender = line.substr(14, step - 14);
            EXPECT_FALSE(sender == "4" && danLeft) << "a call of Dan's after his leave";
            EXPECT_EQ(std::stoi(line.substr(step + 1)), next[sender]++) << line;
        }
        EXPECT_EQ(devices[at].seen.size(), expected[at]);
        EXPECT_EQ(danLeft, at < 3);
    }
}

INSTANTIATE_TEST_SUITE_P(OnThreads, ServerThreads, ::testing::Values(1, 4),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
