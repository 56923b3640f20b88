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

// Asks for the channel's archived texts (its newest ones, kept by the service): those sent from `start` to `end`
// (milliseconds since the epoch; 0 leaves that side open), containing `searchText`, after the text keyed `afterKey`
// and before the one keyed `beforeKey` (empty: no bound). Of these, counted from the newest, `maxCount` from the
// `firstIndex`th on are sent, oldest first, as VoiceArchiveText, then VoiceArchiveDone. A member of the channel
// with its text connected may ask.
struct VoiceArchiveQuery {
    std::string channel;
    std::string queryId;  // chosen by the client, echoed in the answers
    int64_t start = 0;
    int64_t end = 0;
    std::string searchText;
    int maxCount = 10;
    std::string afterKey;
    std::string beforeKey;
    int firstIndex = 0;
};

using VoiceClientMessage = std::variant<VoiceLogin, VoiceLogout, VoiceJoin, VoiceSetAudio, VoiceLeave, VoiceSendText,
                                        VoiceAudioFrame, VoiceArchiveQuery>;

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
// One archived text answering a query, as it was sent, with the time the service got it.
struct VoiceArchiveText {
    std::string channel;
    std::string queryId;
    std::string key;
    std::string senderAccount;
    std::string senderDisplayName;
    std::string text;
    std::string matchStatus;
    std::string matchAddress;
    int64_t sentAt = 0;  // milliseconds since the epoch
};
// The end of a query's answer: how many texts it sent, or why it was refused.
struct VoiceArchiveDone {
    std::string channel;
    std::string queryId;
    int count = 0;
    std::string error;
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
                                        VoiceParticipantRemoved, VoiceText, VoiceAudioRelayed, VoiceArchiveText,
                                        VoiceArchiveDone, VoiceRefused, VoiceLoggedOut>;

}  // namespace net::msg
