#pragma once
// The voice side of one load-tool client: a link of its own to quiz-server (LoadLink) that logs in with the login
// token its room connection got, joins its room's channel with audio and text on the connect token it asks for
// next, and, as a talker, sends an Opus-sized frame every 20 ms, each carrying the time it was queued; the frames
// of the others are timed when they arrive.
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "bench/support/LoadLink.h"
#include "bench/support/LoadTally.h"
#include "platform/net/voice/VoiceMessages.h"

namespace bench {

class VoiceLoadPeer : public LoadLink {
public:
    // `askConnectToken` has the room connection ask for a connect token once the login is through.
    VoiceLoadPeer(const boost::asio::any_io_executor& executor, LoadTally& tally, std::function<void()> askConnectToken)
        : LoadLink(executor), timer_(executor), tally_(tally), askConnectToken_(std::move(askConnectToken)) {}

    void Login(uint16_t port, std::string displayName, std::string channel, const std::string& token);
    void Join(const std::string& token);
    // Sends a frame every 20 ms from `first` until `until`; inside the measured window each counts a receipt for
    // each of the `others` in the room.
    void Talk(std::chrono::steady_clock::time_point first, std::chrono::steady_clock::time_point until, int others);

private:
    void Send(const net::msg::VoiceClientMessage& message);
    void OnMessage(std::string_view text, std::chrono::steady_clock::time_point arrived) override;
    void Failed() override { ++tally_.voiceFailed; }

    boost::asio::steady_timer timer_;
    LoadTally& tally_;
    std::function<void()> askConnectToken_;
    std::string displayName_, channel_;
    uint32_t sequence_ = 0;
    bool ready_ = false;
};

}  // namespace bench
