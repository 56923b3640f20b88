/*
 * Turns what a device's login and channel sessions announce into short text lines, kept in the
 * device's `seen` list in the order they arrive. Voice makes a device and has its client serviced
 * on every loop update, and BeginLogin and BeginConnect then start the requests. Both attach their
 * listeners before the request starts, so the first state change is recorded too. InChannel runs
 * these steps in order with frames between them, because a connect fails until the login has
 * ended.
 */
#include "tests/platform/net/voice/net_voice_client_fixture.h"

namespace nettest {
namespace {

using net::voice::ConnectionState;
using net::voice::LoginState;

// The switch has no default label, so a compiler can warn when a state is added without a name.
// The return after it covers a value outside the enumeration.
const char* Name(LoginState state) {
    switch (state) {
        case LoginState::LoggedOut: return "LoggedOut";
        case LoginState::LoggedIn: return "LoggedIn";
        case LoginState::LoggingIn: return "LoggingIn";
        case LoginState::LoggingOut: return "LoggingOut";
    }
    return "?";
}

const char* Name(ConnectionState state) {
    switch (state) {
        case ConnectionState::Disconnected: return "Disconnected";
        case ConnectionState::Connecting: return "Connecting";
        case ConnectionState::Connected: return "Connected";
        case ConnectionState::Disconnecting: return "Disconnecting";
    }
    return "?";
}

// The listeners hold references to the device's list and to the channel, so both must outlive the
// notifications. Every call adds another set: watching one session twice would record each line
// twice.
void Watch(VoiceClientDevice& device, net::voice::ChannelSession& channel) {
    std::vector<std::string>& seen = device.seen;
    channel.propertyChanged.Add([&seen, &channel](const std::string& property) {
        // A property other than "AudioState" is recorded as the text state. The state is read from
        // the channel when the listener runs, since the notification carries only the property's
        // name.
        const bool audio = property == "AudioState";
        seen.push_back(std::string(audio ? "audio " : "text ") +
                       Name(audio ? channel.AudioState() : channel.TextState()));
    });
    channel.participantAdded.Add(
        [&seen](const net::voice::Participant& p) { seen.push_back("added " + p.displayName); });
    channel.participantRemoving.Add(
        [&seen](const net::voice::Participant& p) { seen.push_back("removing " + p.displayName); });
    channel.participantUpdated.Add([&seen](const net::voice::Participant& p, const std::string& property) {
        if (property == "SpeechDetected")
            seen.push_back("speech " + p.displayName + (p.speechDetected ? " on" : " off"));
    });
    channel.messageAdded.Add([&seen](const net::voice::ChannelTextMessage& m) {
        if (m.notice)
            seen.push_back(std::string("notice ") + ToString(m.notice->status) + " " + m.senderDisplayName + " " +
                           m.notice->address + ": " + m.text);
        else
            seen.push_back("line " + m.senderDisplayName + ": " + m.text);
    });
}

}  // namespace

net::voice::Completion VoiceClientDevice::Record(const std::string& what) {
    // Captures the device's address, so the device must stay in place until the request completes.
    // An empty error means success.
    return [this, what](const std::string& error) {
        seen.push_back(error.empty() ? "done " + what : "failed " + what + ": " + error);
    };
}

VoiceClientDevice& VoiceClientFixture::Voice(const std::string& nickName, const std::string& room,
                                             media::VoiceAudio* audio) {
    // Adding at the end of a deque leaves references to its elements valid. The update listener
    // below and the references held by tests depend on that, which a growing vector would break.
    VoiceClientDevice& device = voices.emplace_back(InRoom(nickName, room), audio);
    loop.onUpdate.Add([&device] { device.client.Service(); });
    return device;
}

void VoiceClientFixture::BeginLogin(VoiceClientDevice& device, const std::string& displayName) {
    const std::string& nickName = device.room.client.NickName();
    // The part before the first underscore is the default name: "Ann_12" gives "Ann". Without an
    // underscore, find returns npos and substr keeps the whole name.
    const std::string name = displayName.empty() ? nickName.substr(0, nickName.find('_')) : displayName;
    // A new account for every login, as the game makes one.
    device.login = device.client.GetLoginSession({"quiz", "guid" + std::to_string(++logins_), "voice.test", name});
    net::voice::LoginSession& login = *device.login;
    std::vector<std::string>& seen = device.seen;
    login.propertyChanged.Add(
        [&seen, &login](const std::string&) { seen.push_back(std::string("login ") + Name(login.State())); });
    login.BeginLogin(device.Record("login"));
}

VoiceClientDevice& VoiceClientFixture::InChannel(const std::string& nickName, const std::string& room,
                                                 media::VoiceAudio* audio) {
    VoiceClientDevice& device = Voice(nickName, room, audio);
    BeginLogin(device);
    Frames(3);
    BeginConnect(device, room);
    Frames(3);
    // Empties the lists of all devices, so an earlier device also loses its "added" line for this
    // one.
    TakeAll();
    return device;
}

void VoiceClientFixture::BeginConnect(VoiceClientDevice& device, const std::string& name, bool audio, bool text) {
    device.channel = device.login->GetChannelSession(RoomChannel(name));
    Watch(device, *device.channel);
    device.channel->BeginConnect(audio, text, net::voice::TransmitPolicy::Yes, device.Record("connect"));
}

}  // namespace nettest
