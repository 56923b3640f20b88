#pragma once
// An image whose position and rotation follow the room's owner of it: the owner writes its world
// position (three numbers) and rotation (four), every other device sets them as read. A stream that is
// short or carries a number that is not finite is dropped whole; the rotation read is normalised.
#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"
#include "platform/net/room/RoomStream.h"

class SyncImageObject : public engine::Component, public net::RoomStreamObserver {
public:
    float moveSpeed = 0;
    engine::Vec3 realPos;
    engine::Quaternion realRot;

    void OnRoomSerializeView(net::RoomStream& stream) override;

private:
    void Write(net::RoomStream& stream);
    void Read(net::RoomStream& stream);
};
