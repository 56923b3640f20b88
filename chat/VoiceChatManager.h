#pragma once
// The room's voice-and-text chat. When the player has entered a room of a campaign that allows voice chat, the
// lobby asks it to log in; once logged in it shows the chat menu, joins the channel named after the room with
// text and audio, and offers the text-chat panel, the voice panel and the microphone and speaker toggles. The
// microphone and the speaker are muted at login and at logout and open only when the player taps their toggle;
// the toggles' "On"/"Off" faces always show the real flags. While either is open the sound manager lowers the
// other sounds (changeBackgroundMusicState, the one event it listens to). A new line pulses the text-chat
// button.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/net/voice/VoiceClient.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "presentation/VoiceChatMusicState.h"

class VoiceServiceManager;

class VoiceChatManager : public engine::Component, public VoiceChatMusicState {
public:
    static engine::Ref<VoiceChatManager> Instance;  // a second copy removes only itself

    // Scene data.
    engine::Ref<engine::GameObject> LoginGO, ChatMenu, voiceChatScreen, textChatScreen, voiceChatBtn, textChatBtn,
        micBtn, speakerBtn;
    engine::Ref<ui::Button> LogoutButton;
    std::shared_ptr<media::AudioClip> notifySound;
    bool canShowHeadsetPopup = false;
    engine::Vec3 chatBtnMinimizedScaled{1, 1, 1};

    void Awake() override;
    void Start() override;

    void JoinChatBtnClick(const std::string& name);
    bool IsVoiceChatAllowedInCampaign() const;
    void LogoutOfVoiceService();
    void OnUserLoggedOutLobby();
    void ShowNewMsgNotification();
    // Bound to controls in the scene.
    void TextChatBtnClick();
    void AudioChatBtnClick();
    void CloseChat(const std::string& type);
    void MicBtnClick();
    void SpeakerBtnClick();

private:
    void LoginToVoiceService(const std::string& name);
    void LoginToVoiceChat(const std::string& name);
    void OnUserLoggedIn();
    void OnUserLoggedOut();
    void OnUserLoggedInLobby();
    void JoinGameChannel();
    void MuteBothOnLogin();
    void ShowHeadsetNoteOnce();
    void ToggleDevice(net::voice::AudioDeviceSet* devices);
    net::voice::AudioDeviceSet* Input() const;  // null without a voice client
    net::voice::AudioDeviceSet* Output() const;
    void ShowFaces();
    void CheckAndNotifyBackgroundSound();
    void DisableMicAndSpeakerBtnUI();

    engine::Ref<VoiceServiceManager> _voiceServiceManager;
    engine::Ref<ui::EventSystem> _evtSystem;
    engine::Ref<media::AudioSource> audioSource;
    bool m_PermissionsDenied = false;
};
