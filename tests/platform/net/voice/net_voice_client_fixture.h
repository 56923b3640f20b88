#pragma once
// Devices in rooms of one in-process room core, each with a voice client (no audio unless a test gives one) that
// is serviced every frame. What a device's login and channel sessions tell it becomes short lines in order:
// "login LoggedIn", "audio Connecting", "text Connected", "added Bob", "removing Bob", "line Bob: hi",
// "notice Open Bob 1.2.3.4: <Open>Bob:1.2.3.4", "speech Bob on", and completions "done connect" or
// "failed connect: why".
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/voice/VoiceClient.h"
#include "tests/platform/net/room/net_room_fixture.h"

namespace nettest {

struct VoiceClientDevice {
    VoiceClientDevice(Device& device, media::VoiceAudio* audio) : room(device), client(device.client, audio) {}
    Device& room;
    net::VoiceClient client;
    std::shared_ptr<net::voice::LoginSession> login;
    std::shared_ptr<net::voice::ChannelSession> channel;
    std::vector<std::string> seen;

    std::vector<std::string> Take() { return std::exchange(seen, {}); }
    // A completion that records "done WHAT" or "failed WHAT: error".
    net::voice::Completion Record(const std::string& what);
};

class VoiceClientFixture : public RoomFixture {
protected:
    static net::voice::ChannelId RoomChannel(const std::string& name) { return {"quiz", name, "voice.test"}; }

    // A device in `room` with its voice client, not logged in.
    VoiceClientDevice& Voice(const std::string& nickName, const std::string& room = "Quiz_1",
                       media::VoiceAudio* audio = nullptr);
    // Begins a login as `displayName` (the player name by default) with its session watched.
    void BeginLogin(VoiceClientDevice& device, const std::string& displayName = "");
    // Logged in and in its room's channel with text and audio, transmitting into it; what it saw is taken.
    VoiceClientDevice& InChannel(const std::string& nickName, const std::string& room = "Quiz_1",
                           media::VoiceAudio* audio = nullptr);
    // Begins a connect of the channel `name` with its session watched.
    void BeginConnect(VoiceClientDevice& device, const std::string& name, bool audio = true, bool text = true);
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void TakeAll() {
        for (VoiceClientDevice& device : voices) device.Take();
    }

    std::deque<VoiceClientDevice> voices;

private:
    int logins_ = 0;
};

}  // namespace nettest
