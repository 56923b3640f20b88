/*
 * Gives all callers one current client, building the in-process one at its first use.
 */
#include "platform/net/room/Room.h"

#include "platform/engine/MainLoop.h"
#include "platform/net/room/EmbeddedRoomClient.h"

namespace net {
namespace {

RoomClient* chosenClient = nullptr;

RoomClient& InProcessClient() {
    // Built before the client, hence destroyed after it: the client's destructor still calls the
    // core.
    static RoomCore core;
    static EmbeddedRoomClient client(core);
    return client;
}

}  // namespace

RoomClient& Room::Client() { return chosenClient ? *chosenClient : InProcessClient(); }

void Room::SetClient(RoomClient* client) { chosenClient = client; }

void Room::PollEachFrame(engine::MainLoop& loop) {
    // Looked up anew each frame, so a later SetClient takes effect here.
    loop.onInput.Add([] { Client().Poll(); });
}

}  // namespace net
