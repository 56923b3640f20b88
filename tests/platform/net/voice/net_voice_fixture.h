#pragma once
// Devices of the in-process room core with raw links to its voice service: tokens are asked for on the device's
// room connection, voice messages handed to the core directly, and what the core sends each link is recorded as
// short lines ("added Quiz_Spring_1 Ann a1", "audio Quiz_Spring_1 acc-Ann 3 AAAA").
#include <deque>
#include <string>
#include <vector>

#include "platform/net/voice/VoiceCore.h"
#include "tests/platform/net/room/net_room_fixture.h"

namespace nettest {

struct VoiceLink {
    net::ConnectionId id = 0;
    std::vector<std::string> seen;
    std::vector<std::string> Take() { return std::exchange(seen, {}); }
};

class VoiceFixture : public RoomFixture {
protected:
    using Clock = net::VoiceCore::Clock;

    VoiceFixture() { core.Voice().UseClock([this] { return now; }); }
    // The links go before the devices, whose leaving would still tell them.
    ~VoiceFixture() override {
        for (const VoiceLink& link : links) core.Voice().Close(link.id);
    }

    // The token the device's room connection got for this request (empty when refused: see LastVoiceToken()).
    std::string Token(Device& device, const std::string& purpose, const std::string& displayName,
                      const std::string& channel = "");
    VoiceLink& Open();
    void Send(VoiceLink& link, const net::msg::VoiceClientMessage& message) { core.Voice().Receive(link.id, message); }
    // A link of `device` logged in as `name` (account "acc-" + name unless given), what it was told taken.
    VoiceLink& LoggedIn(Device& device, const std::string& name, std::string account = "");
    // A device in `room` logged in and joined to `channel` (its room channel by default), what all saw taken.
    VoiceLink& Member(const std::string& name, const std::string& room = "Quiz_Spring_1", bool audio = true,
                      bool text = true, bool transmit = true, const std::string& channel = "");
    net::msg::VoiceJoin JoinOf(Device& device, const std::string& channel, bool audio = true, bool text = true,
                               bool transmit = true);
    void TakeAll();

    Clock::time_point now = Clock::time_point(std::chrono::hours(1000));
    std::deque<VoiceLink> links;
    std::map<std::string, Device*> devicesByName;
};

}  // namespace nettest
