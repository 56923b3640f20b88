#pragma once
// The messages of the voice service, plain values like the room and chat messages. A device's room connection
// asks for a short-lived, single-use voice token (RequestVoiceToken / VoiceToken, room messages); its voice link
// (a link of its own to the same server) starts with VoiceLogin presenting a login token, then joins channels
// presenting a connect token each. Audio travels as Opus frames of 20 ms, relayed by the core only to the
// members of the channel whose audio is connected. Logging out is VoiceLogout or closing the link; once the core
// has ended a session (VoiceLoggedOut) the link serves no more, and a new login takes a new link.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace net::msg {

// Room connection: asks for a voice token, and gets it (an empty token with the reason when refused). A token
// lives 90 s and serves once; a login token is given only for the device's own player name (its room nick name
// up to the first '_'), a connect token only for its room's channel or a positional one.
struct RequestVoiceToken {
    std::string purpose;      // "login" or "connect"
    std::string displayName;  // login: the name the device will log in with
    std::string channel;      // connect: the channel it will join
};
struct VoiceToken {
    std::string purpose;
    std::string channel;
    std::string token;
    std::string refusal;
};

// Voice client to core. Every voice type starts with "voice", which is how a server tells a voice text apart.
struct VoiceLogin {
    std::string accountName;  // unique per login, chosen by the client
    std::string displayName;
    std::string token;
};
struct VoiceLogout {};
struct VoiceJoin {
    std::string channel;
    int channelType = 0;  // 0 non-positional, 1 positional
    bool audio = false;
    bool text = false;
    bool transmit = false;
    std::string token;
};
// Audio on or off in a joined channel, and the channel this device transmits into.
struct VoiceSetAudio {
    std::string channel;
    bool audio = false;
    bool transmit = false;
};
struct VoiceLeave {
    std::string channel;
};
struct VoiceSendText {
    std::string channel;
    std::string text;
    std::string matchStatus;   // "" for an ordinary line, "Open" or "Closed" for a match notice
    std::string matchAddress;  // a notice's IPv4 address
};
struct VoiceAudioFrame {
    std::string channel;
    uint32_t sequence = 0;
    std::string data;  // one Opus frame, base64
};

using VoiceClientMessage =
    std::variant<VoiceLogin, VoiceLogout, VoiceJoin, VoiceSetAudio, VoiceLeave, VoiceSendText, VoiceAudioFrame>;

// Core to client.
struct VoiceLoggedIn {
    std::string accountName;
};
// The state of one of this device's channels after a join, an audio change or a leave; `error` says why a
// request on it failed (the states are then what they were).
struct VoiceChannelState {
    std::string channel;
    bool audio = false;
    bool text = false;
    bool transmitting = false;
    std::string error;
};
// On a join the newcomer is told of every member, itself last, and the members of the newcomer. A participant
// added again is an update of its audio flag.
struct VoiceParticipantAdded {
    std::string channel;
    std::string accountName;
    std::string displayName;
    bool audio = false;
};
struct VoiceParticipantRemoved {
    std::string channel;
    std::string accountName;
};
struct VoiceText {
    std::string channel;
    std::string key;  // unique per message in its channel
    std::string senderAccount;
    std::string senderDisplayName;
    std::string text;
    std::string matchStatus;   // set by the core only for a notice sent as one
    std::string matchAddress;
};
struct VoiceAudioRelayed {
    std::string channel;
    std::string from;  // the sender's account name
    uint32_t sequence = 0;
    std::string data;
};
// A request the core refused; the link stays.
struct VoiceRefused {
    std::string request;
    std::string reason;
};
// The core ends the voice session (refused login, logout, a newer login, the room left); the last message.
struct VoiceLoggedOut {
    std::string reason;
};

using VoiceServerMessage = std::variant<VoiceLoggedIn, VoiceChannelState, VoiceParticipantAdded,
                                        VoiceParticipantRemoved, VoiceText, VoiceAudioRelayed, VoiceRefused,
                                        VoiceLoggedOut>;

}  // namespace net::msg
