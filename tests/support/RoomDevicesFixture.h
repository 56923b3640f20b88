#pragma once
// Three devices in one room of an in-process room core, polled every frame. `me` is the device's own
// client (Room::Client()), which runs the components under test; `other` and `third` play the other
// devices. Ada (me) creates "Room_1" and is its master; Bea and Cid join after her, in that order.
#include "platform/net/room/EmbeddedRoomClient.h"
#include "platform/net/room/RoomCore.h"
#include "tests/support/EngineFixture.h"

namespace testsupport {

class RoomDevicesFixture : public EngineFixture {
protected:
    RoomDevicesFixture();
    ~RoomDevicesFixture() override;

    // The master hands the room over to Bea; every device has seen the switch on return.
    void MakeOtherMaster();

    net::RoomCore core;
    net::EmbeddedRoomClient me, other, third;
};

}  // namespace testsupport
