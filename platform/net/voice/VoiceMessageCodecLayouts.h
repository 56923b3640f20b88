/*
 * Gives each voice message, and the two room messages about voice tokens, its wire name and its
 * JSON keys as compile-time constants. Each is a specialisation of Layout, in which a Field pairs
 * a key with the member that holds its value. Names and keys are the protocol itself: a struct
 * member can be renamed by changing its pointer here, but changing a string breaks the exchange
 * with a peer that still uses the old one.
 */
#pragma once
// The wire layout of the voice messages and of the room connection's voice-token pair, for the room-message codec
// (RoomMessageCodecLayouts.h has the machinery). Used by RoomMessageCodec.cpp only.
#include "platform/net/room/RoomMessageCodecLayouts.h"
#include "platform/net/voice/VoiceMessages.h"

namespace net::codec {

// Room connection. These are room types: they must not start with "voice".
template <>
struct Layout<msg::RequestVoiceToken> {
    // Starting with "request" keeps IsVoiceText false for this message, so it is read as a room
    // text.
    static constexpr std::string_view type = "requestVoiceToken";
    // The tuple's type is deduced, since Fields may point to members of different types and
    // structs. A login request leaves `channel` empty, as BeginLogin does.
    static constexpr std::tuple fields{
        Field{"purpose", &msg::RequestVoiceToken::purpose},
        Field{"displayName", &msg::RequestVoiceToken::displayName},
        Field{"channel", &msg::RequestVoiceToken::channel}};
};
template <>
struct Layout<msg::VoiceToken> {
    // Breaks the naming pattern on purpose: "voiceToken" would begin with "voice", and IsVoiceText
    // would take this room message for a voice text.
    static constexpr std::string_view type = "tokenForVoice";
    // Purpose and channel come back with the token, so the answer shows which request it belongs
    // to.
    static constexpr std::tuple fields{
        Field{"purpose", &msg::VoiceToken::purpose},
        Field{"channel", &msg::VoiceToken::channel},
        Field{"token", &msg::VoiceToken::token},
        Field{"refusal", &msg::VoiceToken::refusal}};
};

// Voice client to core. Every voice type starts with "voice", which is how a server tells a voice text apart.
template <>
struct Layout<msg::VoiceLogin> {
    static constexpr std::string_view type = "voiceLogin";
    // The login token's claims cover the display name but not the account name, which the client
    // chooses.
    static constexpr std::tuple fields{
        Field{"accountName", &msg::VoiceLogin::accountName},
        Field{"displayName", &msg::VoiceLogin::displayName},
        Field{"token", &msg::VoiceLogin::token}};
};
template <>
struct Layout<msg::VoiceLogout> {
    static constexpr std::string_view type = "voiceLogout";
    // The type alone is enough: a link carries one login, so the session to end needs no name.
    static constexpr std::tuple<> fields{};
};
template <>
struct Layout<msg::VoiceJoin> {
    static constexpr std::string_view type = "voiceJoin";
    // `transmit` carries a choice made before the join, when TransmitInto has no joined channel to
    // tell the service about. The token serves once, so each join needs a fresh one.
    static constexpr std::tuple fields{
        Field{"channel", &msg::VoiceJoin::channel},
        Field{"channelType", &msg::VoiceJoin::channelType},
        Field{"audio", &msg::VoiceJoin::audio},
        Field{"text", &msg::VoiceJoin::text},
        Field{"transmit", &msg::VoiceJoin::transmit},
        Field{"token", &msg::VoiceJoin::token}};
};
template <>
struct Layout<msg::VoiceSetAudio> {
    static constexpr std::string_view type = "voiceSetAudio";
    // Both flags travel each time, so a sender changing one must repeat the current value of the
    // other. There is no text flag: text is chosen in the join.
    static constexpr std::tuple fields{
        Field{"channel", &msg::VoiceSetAudio::channel},
        Field{"audio", &msg::VoiceSetAudio::audio},
        Field{"transmit", &msg::VoiceSetAudio::transmit}};
};
template <>
struct Layout<msg::VoiceLeave> {
    static constexpr std::string_view type = "voiceLeave";
    static constexpr std::tuple fields{
        Field{"channel", &msg::VoiceLeave::channel}};
};
template <>
struct Layout<msg::VoiceSendText> {
    static constexpr std::string_view type = "voiceSendText";
    // The sender is not a field here; the receiving side gets it, with the message key, in
    // VoiceText.
    static constexpr std::tuple fields{
        Field{"channel", &msg::VoiceSendText::channel},
        Field{"text", &msg::VoiceSendText::text},
        Field{"matchStatus", &msg::VoiceSendText::matchStatus},
        Field{"matchAddress", &msg::VoiceSendText::matchAddress}};
};
template <>
struct Layout<msg::VoiceAudioFrame> {
    static constexpr std::string_view type = "voiceAudioFrame";
    // `data` is base64 because JSON text cannot hold raw bytes.
    static constexpr std::tuple fields{
        Field{"channel", &msg::VoiceAudioFrame::channel},
        Field{"sequence", &msg::VoiceAudioFrame::sequence},
        Field{"data", &msg::VoiceAudioFrame::data}};
};
template <>
struct Layout<msg::VoiceArchiveQuery> {
    static constexpr std::string_view type = "voiceArchiveQuery";
    // `firstIndex` and `maxCount` page back from the newest text. With 25 matching texts, index 10
    // and count 10 select the 15th down to the 6th, sent as 6 to 15.
    static constexpr std::tuple fields{
        Field{"channel", &msg::VoiceArchiveQuery::channel},
        Field{"queryId", &msg::VoiceArchiveQuery::queryId},
        Field{"start", &msg::VoiceArchiveQuery::start},
        Field{"end", &msg::VoiceArchiveQuery::end},
        Field{"searchText", &msg::VoiceArchiveQuery::searchText},
        Field{"maxCount", &msg::VoiceArchiveQuery::maxCount},
        Field{"afterKey", &msg::VoiceArchiveQuery::afterKey},
        Field{"beforeKey", &msg::VoiceArchiveQuery::beforeKey},
        Field{"firstIndex", &msg::VoiceArchiveQuery::firstIndex}};
};

// Voice core to client.
template <>
struct Layout<msg::VoiceLoggedIn> {
    static constexpr std::string_view type = "voiceLoggedIn";
    // LoginSession accepts this without reading the name; being in LoggingIn is what counts there.
    static constexpr std::tuple fields{
        Field{"accountName", &msg::VoiceLoggedIn::accountName}};
};
template <>
struct Layout<msg::VoiceChannelState> {
    static constexpr std::string_view type = "voiceChannelState";
    // The key is "transmitting" here but "transmit" in the requests: this one reports a state,
    // those ask for it.
    static constexpr std::tuple fields{
        Field{"channel", &msg::VoiceChannelState::channel},
        Field{"audio", &msg::VoiceChannelState::audio},
        Field{"text", &msg::VoiceChannelState::text},
        Field{"transmitting", &msg::VoiceChannelState::transmitting},
        Field{"error", &msg::VoiceChannelState::error}};
};
template <>
struct Layout<msg::VoiceParticipantAdded> {
    static constexpr std::string_view type = "voiceParticipantAdded";
    // The same message also updates `audio`, so a receiver must expect an account it already
    // lists.
    static constexpr std::tuple fields{
        Field{"channel", &msg::VoiceParticipantAdded::channel},
        Field{"accountName", &msg::VoiceParticipantAdded::accountName},
        Field{"displayName", &msg::VoiceParticipantAdded::displayName},
        Field{"audio", &msg::VoiceParticipantAdded::audio}};
};
template <>
struct Layout<msg::VoiceParticipantRemoved> {
    static constexpr std::string_view type = "voiceParticipantRemoved";
    // The account name is the identity to remove by; display names are not sent again.
    static constexpr std::tuple fields{
        Field{"channel", &msg::VoiceParticipantRemoved::channel},
        Field{"accountName", &msg::VoiceParticipantRemoved::accountName}};
};
template <>
struct Layout<msg::VoiceText> {
    static constexpr std::string_view type = "voiceText";
    // `senderAccount` is how LoginSession recognises the echo of its own line, and `key` is what
    // an archive query can use as a bound.
    static constexpr std::tuple fields{
        Field{"channel", &msg::VoiceText::channel},
        Field{"key", &msg::VoiceText::key},
        Field{"senderAccount", &msg::VoiceText::senderAccount},
        Field{"senderDisplayName", &msg::VoiceText::senderDisplayName},
        Field{"text", &msg::VoiceText::text},
        Field{"matchStatus", &msg::VoiceText::matchStatus},
        Field{"matchAddress", &msg::VoiceText::matchAddress}};
};
template <>
struct Layout<msg::VoiceAudioRelayed> {
    static constexpr std::string_view type = "voiceAudioRelayed";
    // Adds `from` to what an audio frame holds, so frames of several speakers in one channel can
    // be kept apart.
    static constexpr std::tuple fields{
        Field{"channel", &msg::VoiceAudioRelayed::channel},
        Field{"from", &msg::VoiceAudioRelayed::from},
        Field{"sequence", &msg::VoiceAudioRelayed::sequence},
        Field{"data", &msg::VoiceAudioRelayed::data}};
};
template <>
struct Layout<msg::VoiceArchiveText> {
    static constexpr std::string_view type = "voiceArchiveText";
    // The fields of VoiceText plus `queryId` and `sentAt`. The id is repeated in each text because
    // one query can bring many.
    static constexpr std::tuple fields{
        Field{"channel", &msg::VoiceArchiveText::channel},
        Field{"queryId", &msg::VoiceArchiveText::queryId},
        Field{"key", &msg::VoiceArchiveText::key},
        Field{"senderAccount", &msg::VoiceArchiveText::senderAccount},
        Field{"senderDisplayName", &msg::VoiceArchiveText::senderDisplayName},
        Field{"text", &msg::VoiceArchiveText::text},
        Field{"matchStatus", &msg::VoiceArchiveText::matchStatus},
        Field{"matchAddress", &msg::VoiceArchiveText::matchAddress},
        Field{"sentAt", &msg::VoiceArchiveText::sentAt}};
};
template <>
struct Layout<msg::VoiceArchiveDone> {
    static constexpr std::string_view type = "voiceArchiveDone";
    // Marks the end of an answer even when no text matched, in which case `count` is 0.
    static constexpr std::tuple fields{
        Field{"channel", &msg::VoiceArchiveDone::channel},
        Field{"queryId", &msg::VoiceArchiveDone::queryId},
        Field{"count", &msg::VoiceArchiveDone::count},
        Field{"error", &msg::VoiceArchiveDone::error}};
};
template <>
struct Layout<msg::VoiceRefused> {
    static constexpr std::string_view type = "voiceRefused";
    // `request` is a short name rather than a wire type: LoginSession compares it with "text", not
    // "voiceSendText".
    static constexpr std::tuple fields{
        Field{"request", &msg::VoiceRefused::request},
        Field{"reason", &msg::VoiceRefused::reason}};
};
template <>
struct Layout<msg::VoiceLoggedOut> {
    static constexpr std::string_view type = "voiceLoggedOut";
    // LoginSession replaces an empty reason with "logged out".
    static constexpr std::tuple fields{
        Field{"reason", &msg::VoiceLoggedOut::reason}};
};

}  // namespace net::codec
