#pragma once
// The device's room client: the one the app set (the network client when a room server is configured), else a
// client of a room core in this process.
namespace engine {
class MainLoop;
}

namespace net {

class RoomClient;

class Room {
public:
    static RoomClient& Client();
    // nullptr goes back to the in-process client. The client must outlive its use here.
    static void SetClient(RoomClient* client);
    // Polls the device's client at the start (input step) of every frame of `loop`.
    static void PollEachFrame(engine::MainLoop& loop);
};

}  // namespace net
