/*
 * Seats three clients in one room by advancing the loop between requests, since the clients are
 * polled from the loop's input event.
 */
#include "tests/support/RoomDevicesFixture.h"

#include "platform/net/room/Room.h"

namespace testsupport {

RoomDevicesFixture::RoomDevicesFixture() : me(core), other(core), third(core) {
    core.UseDeterministicUserIds();
    net::Room::SetClient(&me);
    loop.onInput.Add([this] {
        me.Poll();
        other.Poll();
        third.Poll();
    });
    me.SetNickName("Ada_1");
    other.SetNickName("Bea_2");
    third.SetNickName("Cid_3");
    for (net::RoomClient* device : {&me, &other, &third}) device->Connect("quiz", "1");
    Advance(0.1);
    me.CreateRoom("Room_1");
    Advance(0.1);
    // Joining one at a time with frames between fixes the order: Bea is in the room before Cid
    // asks to join.
    for (net::RoomClient* device : {&other, &third}) {
        device->JoinRoom("Room_1");
        Advance(0.1);
    }
}

RoomDevicesFixture::~RoomDevicesFixture() {
    loop.scenes().UnloadAll();
    net::Room::SetClient(nullptr);
}

void RoomDevicesFixture::MakeOtherMaster() {
    me.SetMasterClient(other.LocalPlayer().joinNumber);
    Advance(0.1);
}

}  // namespace testsupport
