/*
 * Sets up clients on one shared core and turns what they report into short text lines, so that a
 * test can compare a client's history with a list of strings. The setup steps build on each other:
 * InRoom() goes through Connected(), which goes through AddDevice(). Each request is followed by a
 * Frame() before the next is made, and the loop's input event polls every client added.
 */
#include "tests/platform/net_room_fixture.h"

namespace nettest {
namespace {

// Integers or texts are appended in order, so a call `Move` from player 2 with 3 and 4 reads "rpc
// Move from 2 3 4". Other arguments leave the line without values.
std::string Describe(const net::RpcCall& call) {
    std::string line = "rpc " + call.method + " from " + std::to_string(call.senderJoinNumber);
    if (const auto* integers = std::get_if<std::vector<int>>(&call.args))
        for (int value : *integers) line += " " + std::to_string(value);
    if (const auto* texts = std::get_if<std::vector<std::string>>(&call.args))
        for (const std::string& value : *texts) line += " " + value;
    return line;
}

// The handlers keep a reference to `seen`, so the device must not move or go away while its client
// can still raise events.
void Record(Device& device) {
    auto& e = device.client.events;
    auto& seen = device.seen;
    e.connectedToMaster.Add([&seen] { seen.push_back("connected"); });
    e.joinedLobby.Add([&seen] { seen.push_back("joinedLobby"); });
    e.roomListUpdate.Add([&seen](const std::vector<net::RoomListing>& rooms) {
        seen.push_back("roomList " + std::to_string(rooms.size()));
    });
    e.createdRoom.Add([&seen] { seen.push_back("created"); });
    e.joinedRoom.Add([&seen] { seen.push_back("joined"); });
    // Only the code is recorded, so tests do not depend on the message's wording.
    e.createRoomFailed.Add([&seen](net::FailureCode code, const std::string&) {
        seen.push_back("createFailed " + std::string(net::ToString(code)));
    });
    e.joinRoomFailed.Add([&seen](net::FailureCode code, const std::string&) {
        seen.push_back("joinFailed " + std::string(net::ToString(code)));
    });
    e.playerEntered.Add([&seen](const net::Player& p) {
        seen.push_back("entered " + std::to_string(p.joinNumber) + " " + p.nickName);
    });
    e.playerLeft.Add([&seen](const net::Player& p) { seen.push_back("left " + std::to_string(p.joinNumber)); });
    e.masterSwitched.Add([&seen](const net::Player& p) { seen.push_back("master " + std::to_string(p.joinNumber)); });
    e.leftRoom.Add([&seen] { seen.push_back("leftRoom"); });
    e.disconnected.Add([&seen](net::DisconnectCause cause) {
        seen.push_back("disconnected " + std::string(net::ToString(cause)));
    });
    device.client.Views()->Bind(kRecordingView, [&seen](const net::RpcCall& call) { seen.push_back(Describe(call)); });
}

}  // namespace

Device& RoomFixture::AddDevice(const std::string& nickName) {
    Device& device = devices.emplace_back(core);
    device.client.SetNickName(nickName);
    // Recording starts before the client is polled or connected, so the first events are not
    // missed.
    Record(device);
    loop.onInput.Add([&device] { device.client.Poll(); });
    return device;
}

Device& RoomFixture::Connected(const std::string& nickName, const std::string& gameVersion) {
    Device& device = AddDevice(nickName);
    device.client.Connect("quiz", gameVersion);
    Frame();
    return device;
}

Device& RoomFixture::InRoom(const std::string& nickName, const std::string& room) {
    Device& device = Connected(nickName);
    device.client.JoinOrCreateRoom(room);
    Frame();
    // Takes the lines of connecting and joining away, so a test sees only what follows.
    device.Take();
    return device;
}

}  // namespace nettest
