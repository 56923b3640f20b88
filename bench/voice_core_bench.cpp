// The voice service's own share of relaying a frame, without any transport: a frame's text decoded, handed to the
// voice core of a room of ten listening devices, and the relayed frame encoded once for its nine receivers. Next
// to room_server_load --voice 1 it tells the server's logic apart from its socket writes.
#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "platform/net/room/DeviceKey.h"
#include "platform/net/room/RoomCore.h"
#include "platform/net/voice/VoiceMessageCodec.h"

namespace {

namespace msg = net::msg;

// One device: its room connection (whose user id the core gave it) and its voice link.
struct Device {
    net::ConnectionId room = 0;
    std::string userId;
    net::ConnectionId voice = 0;
};

void BM_RelayAFrameToNineListeners(benchmark::State& state) {
    net::RoomCore rooms;
    net::VoiceCore& voice = rooms.Voice();
    voice.Configure({.frameBurst = 1e12});  // the benchmark sends far faster than a talker may
    size_t receipts = 0;
    std::deque<Device> devices;
    for (int i = 0; i < 10; ++i) {
        Device& device = devices.emplace_back();
        device.room = rooms.Open([&device](const net::OutgoingRoomMessage& m) {
            if (const auto* welcome = std::get_if<msg::Welcome>(m.Values())) device.userId = welcome->userId;
        });
        const std::string name = "p" + std::to_string(i);
        rooms.Receive(device.room, msg::Hello{"quiz", "1", net::NewDeviceKey()});
        rooms.Receive(device.room, msg::JoinOrCreateRoom{"Quiz_Spring_1", {}, name + "_u"});
        device.voice = voice.Open([&receipts](const net::OutgoingVoiceMessage& m) {
            receipts += m.Text()->empty() ? 0 : 1;  // every receiver takes the once-encoded text
        });
        voice.Receive(device.voice, msg::VoiceLogin{"acc-" + name, name,
                                                     voice.IssueToken(device.userId, {"login", name, ""}).token});
        voice.Receive(device.voice,
                      msg::VoiceJoin{"Quiz_Spring_1", 0, true, true, true,
                                     voice.IssueToken(device.userId, {"connect", "", "Quiz_Spring_1"}).token});
    }
    const std::string frame = net::EncodeVoiceMessage(msg::VoiceAudioFrame{"Quiz_Spring_1", 1, std::string(80, 'A')});
    receipts = 0;
    for (auto _ : state) {
        std::string error;
        const auto message = net::DecodeVoiceClientMessage(frame, error);
        voice.Receive(devices.front().voice, *message);
    }
    state.counters["receipts per frame"] =
        static_cast<double>(receipts) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RelayAFrameToNineListeners)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
