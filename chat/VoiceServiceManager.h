#pragma once
// The game's one gateway to the voice-and-text chat service: it owns the voice client, logs one user in with a
// display name, joins and leaves channels with text, audio or both, sends text lines and match notices, and
// turns the service's notifications into the events the room chat listens to. One instance for the whole app,
// kept across scene loads; a manager placed in a newly loaded scene takes over and tears the earlier one's
// client down. Main loop only: the client delivers its notifications from Update. Every call checks that a
// client and a login session exist, and a wrong argument is logged, never thrown into the main loop.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/Object.h"
#include "platform/net/voice/VoiceClient.h"

namespace media {
class VoiceAudio;
}

class VoiceServiceManager : public engine::Component {
public:
    enum class ChatCapability { TextOnly = 0, AudioOnly = 1, TextAndAudio = 2 };
    enum class MatchStatus { Open = 0, Closed = 1 };
    using LoginStateValue = net::voice::LoginState;
    using ChannelSessions = std::map<net::voice::ChannelId, std::shared_ptr<net::voice::ChannelSession>>;
    static constexpr const char* kPlaceholder = "(set by the deployment)";

    // The manager: the stored one, else one found in the loaded scenes, else a new "VoiceServiceManager
    // (Singleton)" object; kept across scene loads in every case.
    static VoiceServiceManager& Instance();
    static bool HasInstance();
    static bool IsIpv4Address(const std::string& text);

    // Settings (scene): where the service is, and the names accounts and channels are made under.
    std::string _server = kPlaceholder;
    std::string _domain = kPlaceholder;
    std::string _tokenIssuer = kPlaceholder;
    // Scene: the device's microphone and speaker are used (tests run without audio).
    bool useVoiceAudio = false;

    std::shared_ptr<net::voice::LoginSession> LoginSession;

    engine::ListenerList<void()> OnUserLoggedInEvent, OnUserLoggedOutEvent;
    engine::ListenerList<void(const std::string& username, const net::voice::ChannelId&, const net::voice::Participant&)>
        OnParticipantAddedEvent, OnParticipantRemovedEvent;
    engine::ListenerList<void(const std::string& sender, const net::voice::ChannelTextMessage&)>
        OnTextMessageLogReceivedEvent;
    engine::ListenerList<void(const std::string& sender, const net::voice::ArchiveMessage&)>
        OnSessionArchiveMessageReceivedEvent;
    engine::ListenerList<void(const std::string& username, const net::voice::ChannelId&, bool value)>
        OnSpeechDetectedEvent, OnAudioEnergyChangedEvent;

    VoiceServiceManager();
    ~VoiceServiceManager() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    LoginStateValue LoginState() const { return loginState_; }
    // Entering a room: a live login is logged out (its state follows), never just marked logged out.
    void ResetLoginState();
    void Login(const std::string& displayName);
    void Logout();
    void JoinChannel(const std::string& channelName, net::voice::ChannelType type, ChatCapability capability,
                     net::voice::TransmitPolicy transmit);
    void SendTextMessage(const std::string& messageToSend, const net::voice::ChannelId& channel);
    void SendMatchStatusMessage(MatchStatus status, const std::string& playerIp, const net::voice::ChannelId& channelId);
    void DisconnectAllChannels();
    // The channel's archived texts that the query picks (see net::voice::ArchiveQuery) come by
    // OnSessionArchiveMessageReceivedEvent, oldest first.
    using ArchiveWindow = std::pair<std::chrono::system_clock::time_point, std::chrono::system_clock::time_point>;
    void RunArchiveQueryInChannel(const net::voice::ChannelId& channel, std::optional<ArchiveWindow> window,
                                  const std::string& searchText, int maxCount, const std::string& afterId,
                                  const std::string& beforeId, int firstMessageIndex);
    // The login session's channel sessions; empty without a session.
    const ChannelSessions& ActiveChannels() const;
    // The first active channel session named `channelName`, or null.
    std::shared_ptr<net::voice::ChannelSession> ActiveChannelNamed(const std::string& channelName) const;
    net::voice::AudioDeviceSet* AudioInputDevices();
    net::voice::AudioDeviceSet* AudioOutputDevices();
    const net::voice::AccountId& CurrentAccount() const { return _accountId; }
    void ReassignVoiceServiceInstance();
    void UninitializeVoiceServiceClient();
    bool HasClient() const { return _client != nullptr; }

    static void VoiceServiceLog(const std::string& text);
    static void VoiceServiceLogError(const std::string& text);

private:
    struct ChannelSubscription {
        std::weak_ptr<net::voice::ChannelSession> session;
        std::vector<std::function<void()>> unsubscribe;
    };

    void CreateClient();
    bool HasLoginSession(const char* operation) const;
    // The active session of `channel`; null, logged, when there is none.
    std::shared_ptr<net::voice::ChannelSession> SessionFor(const net::voice::ChannelId& channel,
                                                           const char* operation) const;
    void OnLoginSessionPropertyChanged(const std::string& property);
    void ForgetLoginSession();
    void Subscribe(net::voice::ChannelSession& session);
    void Unsubscribe(const net::voice::ChannelId& channel);
    void DeleteChannelSession(const net::voice::ChannelId& channel);
    void OnParticipantRemoving(const net::voice::Participant& participant);
    void OnChannelPropertyChanged(net::voice::ChannelSession& session, const std::string& property);

    static std::mutex m_Lock;
    static engine::Ref<VoiceServiceManager> m_Instance;

    std::unique_ptr<media::VoiceAudio> audio_;
    std::unique_ptr<net::VoiceClient> _client;
    net::voice::AccountId _accountId;
    LoginStateValue loginState_ = LoginStateValue::LoggedOut;
    engine::ListenerList<void(const std::string&)>::Id loginListener_ = 0;
    std::map<net::voice::ChannelId, ChannelSubscription> channelSubscriptions_;
    // Sessions deleted inside their own notification live until the next frame.
    std::vector<std::shared_ptr<net::voice::ChannelSession>> retired_;
    std::shared_ptr<net::voice::LoginSession> retiredLogin_;
};
