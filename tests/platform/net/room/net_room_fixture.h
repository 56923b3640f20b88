#pragma once
// Several devices in one process on one room core, each an embedded client polled at the start of every frame of
// a virtual-clock main loop. Each device records what it saw, in order, as short lines ("entered 2 Bea").
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/engine/LogCapture.h"
#include "platform/engine/MainLoop.h"
#include "platform/net/room/EmbeddedRoomClient.h"
#include "platform/net/room/RoomCore.h"

namespace nettest {

inline constexpr int kRecordingView = 1;  // every device records the calls that reach this view

struct Device {
    explicit Device(net::RoomCore& core) : client(core) {}
    net::EmbeddedRoomClient client;
    std::vector<std::string> seen;

    // The lines seen since the last call.
    std::vector<std::string> Take() { return std::exchange(seen, {}); }
};

class RoomFixture : public ::testing::Test {
protected:
    RoomFixture() { core.UseDeterministicUserIds(); }

    // A device with its nick name set, polled every frame from now on.
    Device& AddDevice(const std::string& nickName);
    // Connects and runs the frame that brings "connected to matchmaking".
    Device& Connected(const std::string& nickName, const std::string& gameVersion = "1");
    // Connected, then in the room `room` (created when missing), with what it saw so far taken.
    Device& InRoom(const std::string& nickName, const std::string& room = "Quiz_1");
    void Frame() { loop.Step(1.0 / 60.0); }

    engine::LogCapture log;
    net::RoomCore core;
    std::deque<Device> devices;
    engine::MainLoop loop;  // declared last: scene objects go before the clients they use
};

}  // namespace nettest
