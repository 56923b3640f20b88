#pragma once
// Devices of one process on the real quiz-server: each a NetworkRoomClient polled at the start of every frame of
// a main loop, recording what it saw as short lines ("entered 2 Bea"). Waits step the loop against a deadline.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/LogCapture.h"
#include "platform/engine/MainLoop.h"
#include "platform/net/room/NetworkRoomClient.h"
#include "tests/server/RawWebSocket.h"
#include "tests/server/ServerProcess.h"

namespace servertest {

inline constexpr int kRecordingView = 1;  // every device records the calls that reach this view

using Lines = std::vector<std::string>;

struct RemoteDevice {
    explicit RemoteDevice(const std::string& server) : client(net::NetworkRoomClient::Settings{server}) {}
    net::NetworkRoomClient client;
    Lines seen;

    Lines Take() { return std::exchange(seen, {}); }
};

class RemoteRoomFixture : public ::testing::Test {
protected:
    explicit RemoteRoomFixture(const std::vector<std::string>& serverArgs = {}) : server(serverArgs) {}
    void SetUp() override { ASSERT_TRUE(server.Listening()) << server.Log(); }

    // A device of the server with its nick name set, polled every frame from now on.
    RemoteDevice& AddDevice(const std::string& nickName);
    // Connected to the server, with what it saw so far taken.
    RemoteDevice& Connected(const std::string& nickName, const std::string& gameVersion = "1");
    // Connected, then in the room `room` (created when missing), with what it saw so far taken; the members
    // already there have seen it enter.
    RemoteDevice& InRoom(const std::string& nickName, const std::string& room = "Quiz_1");

    // Steps frames until `done` holds; false when the deadline passed first.
    bool StepUntil(const std::function<bool()>& done);
    // Steps until the device saw `count` lines, then takes them.
    Lines TakeWhenSeen(RemoteDevice& device, size_t count);
    // Sends a call to All from `from` and steps until every member of its room ran it (and drops its line): the
    // calls and events sent before it have reached every member then.
    void Fence(RemoteDevice& from);
    // A raw client, polled every frame, reading, its socket open.
    RawWebSocket& Raw();

    ServerProcess server;
    engine::LogCapture log;
    std::deque<RemoteDevice> devices;
    std::deque<RawWebSocket> raws;
    engine::MainLoop loop;  // declared last: scene objects go before the clients they use
};

}  // namespace servertest
