/*
 * Brings devices and raw voice links to the state a test starts from. A token is asked for on the
 * device's room connection and then spent on a voice link, in a login or a join; since it serves
 * once, each of these asks for a new one. Member runs the whole chain and clears every link's
 * record, so a test sees only what its own steps cause.
 */
#include "tests/platform/net/voice/net_voice_fixture.h"

#include "platform/net/voice/VoiceNames.h"
#include "tests/support/VoiceLines.h"

namespace nettest {

std::string VoiceFixture::Token(Device& device, const std::string& purpose, const std::string& displayName,
                                const std::string& channel) {
    // Counting answers shows that one arrived even when it is a refusal, whose token is empty.
    const uint64_t before = device.client.VoiceTokensReceived();
    EXPECT_TRUE(device.client.RequestVoiceToken(purpose, displayName, channel));
    Frame();
    EXPECT_EQ(device.client.VoiceTokensReceived(), before + 1);
    return device.client.LastVoiceToken().token;
}

VoiceLink& VoiceFixture::Open() {
    // The callback keeps a reference to this element; a deque leaves it valid when more links are
    // appended, where a vector could move it.
    VoiceLink& link = links.emplace_back();
    link.id = core.Voice().Open([&link](const net::OutgoingVoiceMessage& m) { link.seen.push_back(testsupport::VoiceLine(m.Message())); });
    return link;
}

VoiceLink& VoiceFixture::LoggedIn(Device& device, const std::string& name, std::string account) {
    if (account.empty()) account = "acc-" + name;
    VoiceLink& link = Open();
    Send(link, net::msg::VoiceLogin{account, name, Token(device, "login", name)});
    EXPECT_EQ(link.Take(), std::vector<std::string>{"in " + account});
    return link;
}

net::msg::VoiceJoin VoiceFixture::JoinOf(Device& device, const std::string& channel, bool audio, bool text,
                                         bool transmit) {
    return net::msg::VoiceJoin{channel, 0, audio, text, transmit, Token(device, "connect", "", channel)};
}

VoiceLink& VoiceFixture::Member(const std::string& name, const std::string& room, bool audio, bool text,
                                bool transmit, const std::string& channel) {
    Device& device = InRoom(name, room);
    devicesByName[name] = &device;
    VoiceLink& link = LoggedIn(device, name);
    Send(link, JoinOf(device, channel.empty() ? net::RoomChannelOf(room) : channel, audio, text, transmit));
    TakeAll();
    return link;
}

void VoiceFixture::TakeAll() {
    for (VoiceLink& link : links) link.Take();
}

}  // namespace nettest
