/*
 * Owns the voice client, its one login session and the subscriptions to each joined channel, and
 * passes what they report on as its own events. The usual order is Login, the logged-in event,
 * JoinChannel, then sending or querying, which look up an existing session and only log an error
 * without one. Update drives the client through Service(). Sessions are often dropped from inside
 * their own notifications, so they are parked in retired_ and retiredLogin_ and released on a
 * later Update. The newest manager takes over as the instance and shuts down the client of the one
 * before it.
 */
#include "chat/VoiceServiceManager.h"

#include <arpa/inet.h>
#include <openssl/rand.h>

#include <cstdio>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/media/VoiceAudio.h"
#include "platform/net/room/Room.h"

std::mutex VoiceServiceManager::m_Lock;
engine::Ref<VoiceServiceManager> VoiceServiceManager::m_Instance;

namespace {

using net::voice::ChannelId;
using net::voice::ChannelSession;
using net::voice::ConnectionState;

// 32 random hexadecimal digits in groups 8-4-4-4-12.
std::string NewGuidText() {
    unsigned char bytes[16] = {};
    RAND_bytes(bytes, sizeof bytes);
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // The dashes fall before bytes 4, 6, 8 and 10, which makes groups of 4, 2, 2, 2 and 6
        // bytes, two digits each.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
        text += digits;
    }
    return text;
}

const char* StatusName(VoiceServiceManager::MatchStatus status) {
    return status == VoiceServiceManager::MatchStatus::Open ? "Open" : "Closed";
}

}  // namespace

VoiceServiceManager::VoiceServiceManager() = default;
VoiceServiceManager::~VoiceServiceManager() = default;

VoiceServiceManager& VoiceServiceManager::Instance() {
    // Awake may run inside AddComponent while this lock is held. std::mutex is not recursive, so
    // neither Awake nor anything it calls may lock m_Lock or call Instance().
    const std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_Instance) m_Instance = engine::FindObjectOfType<VoiceServiceManager>(true);
    if (!m_Instance)
        m_Instance = engine::GameObject::Create("VoiceServiceManager (Singleton)")->AddComponent<VoiceServiceManager>();
    engine::DontDestroyOnLoad(&m_Instance->gameObject());
    return *m_Instance;
}

// Unlike Instance(), this does not create a manager.
bool VoiceServiceManager::HasInstance() { return static_cast<bool>(m_Instance); }

// inet_pton returns 1 only for a full dotted-decimal address; a host name, an IPv6 address or
// empty text gives false.
bool VoiceServiceManager::IsIpv4Address(const std::string& text) {
    in_addr address{};
    return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

void VoiceServiceManager::Awake() {
    CreateClient();
    // Every manager announces itself, the first one too; the newest one is the one used.
    if (m_Instance.get() != this) {
        engine::Log::Warning("Multiple VoiceServiceManager instances found; the newest one is used");
        ReassignVoiceServiceInstance();
    }
}

void VoiceServiceManager::CreateClient() {
    if (useVoiceAudio) audio_ = std::make_unique<media::VoiceAudio>();
    // The client gets a raw pointer, null when useVoiceAudio is off. Ownership stays with audio_,
    // which therefore has to outlive the client.
    _client = std::make_unique<net::VoiceClient>(net::Room::Client(), audio_.get());
}

void VoiceServiceManager::Start() {
    if (_server == kPlaceholder || _domain == kPlaceholder || _tokenIssuer == kPlaceholder)
        VoiceServiceLogError("The default server, domain and token issuer values must be replaced with the "
                             "application's own");
    if (!_client) return;
    _client->Uninitialize();
    _client->Initialize();
}

void VoiceServiceManager::Update() {
    // Holds what was dropped during earlier notifications. Clearing comes before Service(), so a
    // session retired by a callback in this frame survives until the next one.
    retired_.clear();
    retiredLogin_.reset();
    if (_client) _client->Service();
}

void VoiceServiceManager::OnDestroy() {
    UninitializeVoiceServiceClient();
    // An earlier manager may be destroyed after a newer one has taken over, and must not clear the
    // newer one's registration.
    if (m_Instance.get() == this) m_Instance.reset();
}

void VoiceServiceManager::OnApplicationQuit() { UninitializeVoiceServiceClient(); }

void VoiceServiceManager::ReassignVoiceServiceInstance() {
    VoiceServiceManager* earlier = m_Instance.get();
    m_Instance.reset();
    // The earlier manager's login would stay in its channels as a participant nobody hears.
    if (earlier && earlier != this) earlier->UninitializeVoiceServiceClient();
    m_Instance = this;
}

void VoiceServiceManager::ResetLoginState() {
    if (loginState_ == LoginStateValue::LoggedOut) return;
    // Logout() ends the login but keeps the session object and the channel subscriptions;
    // ForgetLoginSession() drops those.
    Logout();
    ForgetLoginSession();
}

bool VoiceServiceManager::HasLoginSession(const char* operation) const {
    if (_client && LoginSession) return true;
    VoiceServiceLogError(std::string(operation) + ": no voice client or login session");
    return false;
}

void VoiceServiceManager::Login(const std::string& displayName) {
    if (!_client) {
        VoiceServiceLogError("Login: no voice client");
        return;
    }
    if (displayName.empty()) {
        VoiceServiceLogError("Login: the display name is empty");
        return;
    }
    VoiceServiceLog("VoiceServiceLogin 000");
    // A login still alive would stay in the service under the old account.
    if (LoginSession) {
        Logout();
        ForgetLoginSession();
    }
    // The account name is new and random for each login, and the display name is only carried
    // along, so two players called Ann remain two accounts.
    _accountId = {_tokenIssuer, NewGuidText(), _domain, displayName};
    LoginSession = _client->GetLoginSession(_accountId);
    // Subscribed before BeginLogin, so that no state change of the login is missed.
    loginListener_ =
        LoginSession->propertyChanged.Add([this](const std::string& property) { OnLoginSessionPropertyChanged(property); });
    // The answer may come after another login has replaced this one. Comparing the sessions keeps
    // a late failure from dropping the current login, and the weak pointer does not prolong the
    // old session's life. Success needs no action here, because the state change to LoggedIn
    // raises the event.
    std::weak_ptr<net::voice::LoginSession> session = LoginSession;
    LoginSession->BeginLogin([this, session](const std::string& error) {
        VoiceServiceLog("VoiceServiceLogin 111");
        VoiceServiceLog("VoiceServiceLogin 222");
        if (error.empty() || session.lock() != LoginSession) return;
        VoiceServiceLog("VoiceServiceLogin 333");
        VoiceServiceLogError(error);
        ForgetLoginSession();
    });
}

void VoiceServiceManager::OnLoginSessionPropertyChanged(const std::string& property) {
    if (property != "State" || !LoginSession) return;
    // The previous state decides whether the logged-out event is due: LoggedIn to LoggedOut raises
    // it, while LoggingIn to LoggedOut is a failed login and stays silent.
    const LoginStateValue before = std::exchange(loginState_, LoginSession->State());
    VoiceServiceLog("Detecting login session change");
    switch (loginState_) {
    case LoginStateValue::LoggedOut:
        VoiceServiceLog("Logged out");
        // Done before the event is raised, so a listener that logs in again at once does not have
        // its new session dropped afterwards.
        ForgetLoginSession();
        // The service ended a live login (the room was left, the link lost): the chat must close as at a logout.
        if (before == LoginStateValue::LoggedIn) OnUserLoggedOutEvent.Raise();
        break;
    case LoginStateValue::LoggedIn:
        VoiceServiceLog("Connected to voice server and logged in.");
        OnUserLoggedInEvent.Raise();
        break;
    case LoginStateValue::LoggingIn: VoiceServiceLog("Logging in"); break;
    case LoginStateValue::LoggingOut: VoiceServiceLog("Logging out"); break;
    }
}

// Drops the session's subscriptions and the session itself; the state reads logged out.
void VoiceServiceManager::ForgetLoginSession() {
    while (!channelSubscriptions_.empty()) Unsubscribe(channelSubscriptions_.begin()->first);
    if (LoginSession) LoginSession->propertyChanged.Remove(loginListener_);
    // The move leaves LoginSession null, which is what HasLoginSession and ActiveChannels test.
    retiredLogin_ = std::move(LoginSession);  // it may be raising the notification that brought us here
    loginState_ = LoginStateValue::LoggedOut;
}

void VoiceServiceManager::Logout() {
    if (!LoginSession || loginState_ == LoginStateValue::LoggedOut || loginState_ == LoginStateValue::LoggingOut)
        return;
    // Listeners run while the session still exists and loginState_ is unchanged, so they can still
    // reach its channels.
    OnUserLoggedOutEvent.Raise();
    if (!LoginSession) return;  // a listener tore the client down
    // Removed before Logout(), whose state change could otherwise reach
    // OnLoginSessionPropertyChanged and raise the logged-out event a second time.
    LoginSession->propertyChanged.Remove(loginListener_);
    LoginSession->Logout();
    // No state notification reaches this manager any more: its view of the login ends here.
    loginState_ = LoginStateValue::LoggedOut;
}

void VoiceServiceManager::JoinChannel(const std::string& channelName, net::voice::ChannelType type,
                                      ChatCapability capability, net::voice::TransmitPolicy transmit) {
    // Both tests are needed: after Logout() the session object is still there although the state
    // already reads logged out.
    if (loginState_ != LoginStateValue::LoggedIn || !HasLoginSession("JoinChannel")) {
        VoiceServiceLogError("Cannot join a channel when not logged in.");
        return;
    }
    if (channelName.empty()) {
        VoiceServiceLogError("JoinChannel: the channel name is empty");
        return;
    }
    VoiceServiceLogError("JoinChannel 000 " + channelName);
    const ChannelId channel{_tokenIssuer, channelName, _domain, type};
    std::shared_ptr<ChannelSession> session = LoginSession->GetChannelSession(channel);
    VoiceServiceLogError("JoinChannel 111");
    // Comes before BeginConnect, so the first participants and state changes of the connection are
    // already heard.
    Subscribe(*session);
    VoiceServiceLogError("JoinChannel 222");
    // The first flag asks for audio and the second for text: TextOnly gives false and true,
    // AudioOnly gives true and false, and any other capability gives both.
    session->BeginConnect(capability != ChatCapability::TextOnly, capability != ChatCapability::AudioOnly, transmit,
                          [](const std::string& error) {
                              if (!error.empty()) VoiceServiceLogError("Could not connect to voice channel: " + error);
                          });
    VoiceServiceLogError("JoinChannel 333");
}

void VoiceServiceManager::SendTextMessage(const std::string& messageToSend, const ChannelId& channel) {
    if (messageToSend.empty()) {
        VoiceServiceLog("Enter a valid message to send");
        return;
    }
    const auto session = SessionFor(channel, "SendTextMessage");
    if (!session) return;
    session->BeginSendText(messageToSend, [](const std::string& error) {
        if (!error.empty()) VoiceServiceLogError("SendTextMessage failed with exception " + error);
    });
}

void VoiceServiceManager::SendMatchStatusMessage(MatchStatus status, const std::string& playerIp,
                                                 const ChannelId& channelId) {
    if (channelId.IsEmpty()) {
        VoiceServiceLogError("channelId is null");
        return;
    }
    if (playerIp.empty()) {
        VoiceServiceLogError("playerIp cannot be empty");
        return;
    }
    if (!IsIpv4Address(playerIp)) {
        VoiceServiceLogError("playerIp is not an IPv4 address");
        return;
    }
    const auto session = SessionFor(channelId, "SendMatchStatusMessage");
    if (!session) return;
    // The readable form is the status in angle brackets, the display name, a colon and the
    // address. The notice carries status and address as separate fields, and VoiceMatchControls
    // reads those instead of parsing this text.
    const std::string text = std::string("<") + StatusName(status) + ">" + _accountId.displayName + ":" + playerIp;
    // The status is converted by its number, so MatchStatus and MatchNoticeStatus must keep the
    // same values for the same names.
    const net::voice::MatchNotice notice{static_cast<net::voice::MatchNoticeStatus>(status), playerIp};
    session->BeginSendMatchNotice(notice, text, [](const std::string& error) {
        if (!error.empty()) VoiceServiceLogError("SendTextMessage failed with exception " + error);
    });
}

void VoiceServiceManager::RunArchiveQueryInChannel(const ChannelId& channel, std::optional<ArchiveWindow> window,
                                                   const std::string& searchText, int maxCount, const std::string& afterId,
                                                   const std::string& beforeId, int firstMessageIndex) {
    const auto session = SessionFor(channel, "RunArchiveQueryInChannel");
    if (!session) return;
    const net::voice::ArchiveQuery query{window, searchText, maxCount, afterId, beforeId, firstMessageIndex};
    // The callback reports only a failure; the lines found arrive through archiveMessageAdded. The
    // name is copied because the caller's channel may be gone by the time the callback runs.
    session->BeginArchiveQuery(query, [name = channel.name](const std::string& error) {
        if (!error.empty()) VoiceServiceLogError("Archive query in " + name + " failed: " + error);
    });
}

std::shared_ptr<ChannelSession> VoiceServiceManager::SessionFor(const ChannelId& channel, const char* operation) const {
    if (!HasLoginSession(operation)) return nullptr;
    const auto found = ActiveChannels().find(channel);
    // Returns a share of the session, so it stays alive for the caller even if it leaves the map
    // meanwhile. Nothing is created here; only JoinChannel opens a session.
    if (found != ActiveChannels().end()) return found->second;
    VoiceServiceLogError(std::string(operation) + ": no session for channel " + channel.name);
    return nullptr;
}

void VoiceServiceManager::DisconnectAllChannels() {
    // Disconnecting may delete a session from the map: walk a copy.
    const ChannelSessions sessions = ActiveChannels();
    // The copy also holds a share of each session, so one that is deleted during its own
    // Disconnect() lives until the loop is done.
    for (const auto& [channel, session] : sessions) session->Disconnect();
}

const VoiceServiceManager::ChannelSessions& VoiceServiceManager::ActiveChannels() const {
    // Lets the method return a reference when there is no login. Otherwise the reference is to the
    // live map, which changes as channels are joined and deleted.
    static const ChannelSessions none;
    return _client && LoginSession ? LoginSession->ChannelSessions() : none;
}

// Compares the name alone, not the channel type, and returns the first match or null.
std::shared_ptr<ChannelSession> VoiceServiceManager::ActiveChannelNamed(const std::string& channelName) const {
    for (const auto& [channel, session] : ActiveChannels())
        if (channel.name == channelName) return session;
    return nullptr;
}

// The device set belongs to the client, so the pointer must not be kept past
// UninitializeVoiceServiceClient().
net::voice::AudioDeviceSet* VoiceServiceManager::AudioInputDevices() {
    return _client ? &_client->AudioInputDevices() : nullptr;
}

net::voice::AudioDeviceSet* VoiceServiceManager::AudioOutputDevices() {
    return _client ? &_client->AudioOutputDevices() : nullptr;
}

void VoiceServiceManager::Subscribe(ChannelSession& session) {
    const ChannelId channel = session.Channel();
    // Joining the same channel again must not add a second set of handlers, which would raise each
    // event twice.
    if (channelSubscriptions_.contains(channel)) return;
    ChannelSubscription& subscription = channelSubscriptions_[channel];
    for (const auto& [key, live] : LoginSession->ChannelSessions())
        if (key == channel) subscription.session = live;
    // Each entry below subscribes at once, inside the capture initializer of id, and stores the
    // matching removal for later. The raw session pointer in it is good because Unsubscribe holds
    // the session while it runs the removals. A new subscription belongs in this list, or it would
    // outlast the channel.
    auto& undo = subscription.unsubscribe;
    ChannelSession* s = &session;
    undo.push_back([s, id = s->propertyChanged.Add([this, s](const std::string& property) {
                        OnChannelPropertyChanged(*s, property);
                    })] { s->propertyChanged.Remove(id); });
    undo.push_back([s, id = s->participantAdded.Add([this](const net::voice::Participant& p) {
                        OnParticipantAddedEvent.Raise(p.accountName, p.channel, p);
                    })] { s->participantAdded.Remove(id); });
    undo.push_back([s, id = s->participantRemoving.Add([this](const net::voice::Participant& p) {
                        OnParticipantRemoving(p);
                    })] { s->participantRemoving.Remove(id); });
    undo.push_back([s, id = s->participantUpdated.Add([this](const net::voice::Participant& p, const std::string& what) {
                        if (what == "SpeechDetected") {
                            VoiceServiceLog("OnSpeechDetectedEvent: " + p.accountName + " in " + p.channel.name + ".");
                            OnSpeechDetectedEvent.Raise(p.accountName, p.channel, p.speechDetected);
                        } else if (what == "AudioEnergy") {
                            // Listeners get a yes or no instead of the level: an energy of 0 is
                            // false, anything above it true.
                            OnAudioEnergyChangedEvent.Raise(p.accountName, p.channel, p.audioEnergy > 0);
                        }
                    })] { s->participantUpdated.Remove(id); });
    undo.push_back([s, id = s->messageAdded.Add([this](const net::voice::ChannelTextMessage& message) {
                        VoiceServiceLog(message.text);
                        OnTextMessageLogReceivedEvent.Raise(message.senderDisplayName, message);
                    })] { s->messageAdded.Remove(id); });
    undo.push_back([s, id = s->archiveMessageAdded.Add([this](const net::voice::ArchiveMessage& message) {
                        VoiceServiceLog("OnSessionArchiveAdded");
                        OnSessionArchiveMessageReceivedEvent.Raise(message.senderDisplayName, message);
                    })] { s->archiveMessageAdded.Remove(id); });
}

void VoiceServiceManager::Unsubscribe(const ChannelId& channel) {
    const auto found = channelSubscriptions_.find(channel);
    if (found == channelSubscriptions_.end()) return;
    ChannelSubscription subscription = std::move(found->second);
    // The entry is moved out and erased before the removals run, so a nested call for this channel
    // finds nothing. ForgetLoginSession passes the map's own key as channel, so channel must not
    // be read after this erase.
    channelSubscriptions_.erase(found);
    // If the session is already gone, its listener lists went with it and there is nothing to
    // remove.
    if (std::shared_ptr<ChannelSession> session = subscription.session.lock()) {
        retired_.push_back(session);  // it may be raising the notification that brought us here
        for (auto& undo : subscription.unsubscribe) undo();
    }
}

void VoiceServiceManager::DeleteChannelSession(const ChannelId& channel) {
    VoiceServiceLog("Unsubscribing from: " + channel.name);
    // Unsubscribing first keeps notifications caused by the deletion from coming back into this
    // manager.
    Unsubscribe(channel);
    if (LoginSession) LoginSession->DeleteChannelSession(channel);
}

void VoiceServiceManager::OnParticipantRemoving(const net::voice::Participant& participant) {
    const net::voice::Participant removed = participant;  // the session holding it may go now
    // When the player's own participant leaves, the channel is over for this device. Its session
    // is deleted before the event, so listeners see the channels that remain.
    if (removed.isSelf) DeleteChannelSession(removed.channel);
    OnParticipantRemovedEvent.Raise(removed.accountName, removed.channel, removed);
}

void VoiceServiceManager::OnChannelPropertyChanged(ChannelSession& session, const std::string& property) {
    if (property != "AudioState" && property != "TextState") return;
    const ChannelId channel = session.Channel();
    if (property == "AudioState" && session.AudioState() == ConnectionState::Disconnected) {
        VoiceServiceLog("Audio disconnected from: " + channel.name);
        // Speech updates stop with the audio, so everyone is reported as silent; otherwise a
        // speaker would go on looking active.
        for (const auto& [name, participant] : session.Participants())
            OnSpeechDetectedEvent.Raise(participant.accountName, channel, false);
    }
    // One half may drop while the other lives on: audio lost with text still connected keeps the
    // session, and the later loss of text deletes it.
    if (session.AudioState() == ConnectionState::Disconnected && session.TextState() == ConnectionState::Disconnected)
        DeleteChannelSession(channel);
}

void VoiceServiceManager::UninitializeVoiceServiceClient() {
    // The client goes first, so nothing it delivers meets a half-torn manager.
    if (_client) {
        VoiceServiceLog("Uninitializing client.");
        // Subscriptions go first, so nothing that Uninitialize() sets off reaches this manager's
        // handlers. The parked sessions are then released while the client that made them still
        // exists. No logged-out event is raised on this path.
        ForgetLoginSession();
        _client->Uninitialize();
        retired_.clear();
        retiredLogin_.reset();
        _client.reset();
    }
    // Quitting and destruction both lead here; a second pass finds no client and only repeats this
    // call.
    net::VoiceClient::Cleanup();
}

void VoiceServiceManager::VoiceServiceLog(const std::string& text) {
    engine::Log::Info("<color=green>VoiceService</color>: ", text);
}

void VoiceServiceManager::VoiceServiceLogError(const std::string& text) {
    engine::Log::Error("<color=green>VoiceService</color>: ", text);
}
