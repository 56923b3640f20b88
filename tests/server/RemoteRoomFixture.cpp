/*
 * Sets up devices and raw clients step by step, each helper building on the one before: added,
 * connected, in a room. Every client is polled from the loop's input callbacks, so network
 * progress is made only while StepUntil steps frames. The helpers empty a device's recorded lines
 * before returning it, so a test starts from a known state.
 */
#include "tests/server/RemoteRoomFixture.h"

#include <algorithm>

#include "tests/support/LocalServerWait.h"
#include "tests/support/RoomEventRecorder.h"

namespace servertest {

RemoteDevice& RemoteRoomFixture::AddDevice(const std::string& nickName) {
    // A deque keeps references to its elements valid as it grows; the returned reference and the
    // polling callback both rely on that.
    RemoteDevice& device = devices.emplace_back(server.Address());
    device.client.SetNickName(nickName);
    testsupport::RecordRoomEvents(device.client, device.seen, kRecordingView);
    loop.onInput.Add([&device] { device.client.Poll(); });
    return device;
}

RemoteDevice& RemoteRoomFixture::Connected(const std::string& nickName, const std::string& gameVersion) {
    RemoteDevice& device = AddDevice(nickName);
    device.client.Connect("quiz", gameVersion);
    EXPECT_TRUE(StepUntil([&] { return device.client.IsConnected(); })) << nickName << " did not connect";
    device.Take();
    return device;
}

RemoteDevice& RemoteRoomFixture::InRoom(const std::string& nickName, const std::string& room) {
    RemoteDevice& device = Connected(nickName);
    EXPECT_TRUE(device.client.JoinOrCreateRoom(room));
    EXPECT_TRUE(StepUntil([&] { return device.client.InRoom(); })) << nickName << " did not get into " << room;
    Fence(device);
    device.Take();
    return device;
}

bool RemoteRoomFixture::StepUntil(const std::function<bool()>& done) { return testsupport::StepUntil(loop, done); }

Lines RemoteRoomFixture::TakeWhenSeen(RemoteDevice& device, size_t count) {
    // This is a lower bound: Take hands over all lines, also those beyond the count.
    EXPECT_TRUE(StepUntil([&] { return device.seen.size() >= count; }))
        << "saw only " << ::testing::PrintToString(device.seen);
    return device.Take();
}

void RemoteRoomFixture::Fence(RemoteDevice& from) {
    // Counted across all fixtures of the process, so no two fences share a method name and an old
    // line cannot satisfy a new fence.
    static int fences = 0;
    const std::string method = "Fence" + std::to_string(++fences);
    from.client.SendRpc(kRecordingView, method, net::RpcTarget::All, net::MakeRpcArgs());
    const std::string line = "rpc " + method + " from " + std::to_string(from.client.LocalPlayer().joinNumber);
    // The members the sender knows are those the call reaches; a member may not have heard of the sender yet.
    const std::vector<net::Player> members = from.client.Players();
    const auto done = [&](RemoteDevice& d) {
        const std::string id = d.client.UserId();
        const bool member = std::any_of(members.begin(), members.end(), [&](auto& p) { return p.userId == id; });
        // A device outside the sender's room counts as done, since the call will never reach it.
        return !member || std::count(d.seen.begin(), d.seen.end(), line) > 0;
    };
    EXPECT_TRUE(StepUntil([&] { return std::all_of(devices.begin(), devices.end(), done); }))
        << method << " did not reach every member";
    // Fence lines go from every device, so tests can compare what was seen exactly.
    for (RemoteDevice& d : devices) std::erase(d.seen, line);
}

RawWebSocket& RemoteRoomFixture::Raw() {
    RawWebSocket& raw = raws.emplace_back(server.Port());
    loop.onInput.Add([&raw] { raw.Poll(); });
    raw.StartReading();
    EXPECT_TRUE(StepUntil([&] { return raw.IsOpen(); }));
    return raw;
}

}  // namespace servertest
