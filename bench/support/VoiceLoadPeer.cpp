/*
 * Logs a voice link in, joins it to its channel and lets it send timed frames. Login and join take
 * separate tokens: the logged-in reply calls askConnectToken_, and the owner passes the token to
 * Join when it has it. Talk then rearms one timer per frame, while OnMessage times the frames
 * relayed from others.
 */
#include "bench/support/VoiceLoadPeer.h"

#include <cstdlib>

#include "platform/net/voice/VoiceMessageCodec.h"

namespace bench {

using Clock = std::chrono::steady_clock;

constexpr size_t kFrameBase64Bytes = 80;  // a 60-byte Opus frame
constexpr auto kFramePeriod = std::chrono::milliseconds(20);

void VoiceLoadPeer::Login(uint16_t port, std::string displayName, std::string channel, const std::string& token) {
    displayName_ = std::move(displayName);
    channel_ = std::move(channel);
    Open(port, [this, token] { Send(net::msg::VoiceLogin{"load-" + displayName_, displayName_, token}); });
}

void VoiceLoadPeer::Join(const std::string& token) { Send(net::msg::VoiceJoin{channel_, 0, true, true, true, token}); }

void VoiceLoadPeer::Talk(Clock::time_point first, Clock::time_point until, int others) {
    timer_.expires_at(first);
    timer_.async_wait([this, first, until, others](boost::system::error_code error) {
        const Clock::time_point now = Clock::now();
        // An early return here also ends the whole series, because the next wait is only set at
        // the end of this handler.
        if (error || now >= until || HasFailed()) return;
        // Digits and letters only, as base64 is.
        std::string data = std::to_string(now.time_since_epoch().count()) + "A";
        // The first letter stops atoll at the end of the tick count, and the rest pads the frame
        // to its fixed size.
        data.resize(kFrameBase64Bytes, 'A');
        Send(net::msg::VoiceAudioFrame{channel_, ++sequence_, std::move(data)});
        if (tally_.InWindow(now)) tally_.expectedVoiceReceipts += others;
        // Counted from the due time, not from now, so late wakeups do not add up: a frame due at
        // 100 ms but sent at 103 ms is followed by one due at 120 ms, not 123 ms.
        Talk(first + kFramePeriod, until, others);
    });
}

void VoiceLoadPeer::Send(const net::msg::VoiceClientMessage& message) { SendText(net::EncodeVoiceMessage(message)); }

void VoiceLoadPeer::OnMessage(std::string_view text, Clock::time_point arrived) {
    // Relayed frames are tried first because they are the frequent case, and this path skips the
    // full decode.
    if (tally_.TimeReceipt(text, R"({"type":"voiceAudioRelayed")", R"("data":")", arrived, tally_.voiceLatenciesUs))
        return;
    std::string error;
    const auto message = net::DecodeVoiceServerMessage(text, error);
    if (!message) return;
    if (std::holds_alternative<net::msg::VoiceLoggedIn>(*message)) {
        askConnectToken_();
    } else if (const auto* state = std::get_if<net::msg::VoiceChannelState>(&*message)) {
        if (!state->error.empty()) return Fail();
        // The state can arrive more than once, so the exchange lets a link count as ready a single
        // time.
        if (state->audio && !std::exchange(ready_, true)) ++tally_.voiceReady;
    } else if (std::holds_alternative<net::msg::VoiceLoggedOut>(*message)) {
        Fail();
    }
}

}  // namespace bench
