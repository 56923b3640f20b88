/*
 * Builds a device in stages, each on top of the one before: added and polled, connected one frame
 * later, in a room after another.
 */
#include "tests/platform/net/room/net_room_fixture.h"

#include "tests/support/RoomEventRecorder.h"

namespace nettest {

Device& RoomFixture::AddDevice(const std::string& nickName) {
    Device& device = devices.emplace_back(core);
    device.client.SetNickName(nickName);
    testsupport::RecordRoomEvents(device.client, device.seen, kRecordingView);
    // Holds a reference to the device, which stays valid because adding to a deque does not move
    // its elements.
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
    device.Take();
    return device;
}

}  // namespace nettest
