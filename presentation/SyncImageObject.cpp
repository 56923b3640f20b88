/*
 * Sends or applies seven numbers, depending on the stream's direction. Write and Read must keep
 * the same order: position x, y, z, then rotation x, y, z, w.
 */
#include "presentation/SyncImageObject.h"

#include <array>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/CanvasSpace.h"

void SyncImageObject::OnRoomSerializeView(net::RoomStream& stream) {
    if (stream.isWriting())
        Write(stream);
    else
        Read(stream);
}

void SyncImageObject::Write(net::RoomStream& stream) {
    const engine::Vec2 position = ui::WorldPivot(gameObject());
    const engine::Quaternion rotation = engine::Quaternion::Euler(gameObject().rect.localEulerAngles);
    // The position's third number is a constant 0. Read does not use it, but it still has to
    // arrive and be finite.
    for (float value : {position.x, position.y, 0.0f, rotation.x, rotation.y, rotation.z, rotation.w})
        stream.SendNext(value);
}

void SyncImageObject::Read(net::RoomStream& stream) {
    // All seven numbers are collected before the first is applied, so a stream that breaks off
    // halfway leaves the image where it was.
    std::array<float, 7> values{};
    for (float& value : values) {
        const auto next = stream.ReceiveNext();
        if (!next || !std::isfinite(*next)) {
            engine::Log::Warning("SyncImageObject: a short or broken stream for '", gameObject().name, "' dropped");
            return;
        }
        value = *next;
    }
    engine::Quaternion rotation{values[3], values[4], values[5], values[6]};
    const float length = rotation.Length();
    // The negated comparison also catches a length that is not a number, and finite components can
    // still overflow to an infinite length.
    if (!(length > 1e-6f) || !std::isfinite(length)) {
        engine::Log::Warning("SyncImageObject: a rotation of no length for '", gameObject().name, "' dropped");
        return;
    }
    // A rotation read as 0, 0, 0, 2 becomes 0, 0, 0, 1.
    rotation = {rotation.x / length, rotation.y / length, rotation.z / length, rotation.w / length};
    ui::SetWorldPivot(gameObject(), {values[0], values[1]});
    gameObject().rect.localEulerAngles = rotation.eulerAngles();
}
