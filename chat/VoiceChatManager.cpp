/*
 * Runs the chat menu of a room around one login to the voice service. A join request passes
 * through the microphone permission and name checks to the service manager, whose logged-in event
 * shows the menu, finds or joins the room's channel and mutes both devices. The muted flags live
 * in the service's device sets; the button faces and the music event are worked out from them
 * after a change. The logged-out event hides the menu and mutes again, whether the player or the
 * service ended the login.
 */
#include "chat/VoiceChatManager.h"

#include "chat/ChatButtonPulse.h"
#include "chat/VoiceServiceManager.h"
#include "content/ContentSelection.h"
#include "content/UpdateDataParser.h"
#include "platform/device/MicrophonePermission.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/ui/Focus.h"
#include "room/LobbyManager.h"

engine::Ref<VoiceChatManager> VoiceChatManager::Instance;

namespace {

constexpr engine::Vec3 kPulseScale{0.9f, 0.9f, 0.9f};

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// A toggle's "On" child shows while its device is open, "Off" while it is muted.
void ShowFace(const engine::Ref<engine::GameObject>& toggle, bool muted) {
    if (!toggle) return;
    // Each child is looked up on its own, so a toggle with only one of the two faces still works.
    if (engine::GameObject* off = toggle->FindChild("Off")) off->SetActive(muted);
    if (engine::GameObject* on = toggle->FindChild("On")) on->SetActive(!muted);
}

// Does nothing when the object is unset or has no button on it.
void SetInteractable(const engine::Ref<engine::GameObject>& object, bool interactable) {
    if (auto* button = object ? object->GetComponent<ui::Button>() : nullptr) button->interactable = interactable;
}

}  // namespace

void VoiceChatManager::Awake() {
    // A second copy leaves before it registers any listener; otherwise each login and logout would
    // be handled twice.
    if (!engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent)) return;
    // Registered under a name because Start schedules it by that name; the two strings must match.
    Method("CheckActiveVoiceService", [] {
        if (LobbyManager::Instance) LobbyManager::Instance->CheckActiveVoiceServiceOnRegistrationForDisabling();
    });
    _evtSystem = ui::EventSystem::Instance;
    VoiceServiceManager& voice = VoiceServiceManager::Instance();
    _voiceServiceManager = &voice;
    audioSource = GetComponent<media::AudioSource>();
    const auto in = voice.OnUserLoggedInEvent.Add([this] { OnUserLoggedIn(); });
    const auto out = voice.OnUserLoggedOutEvent.Add([this] { OnUserLoggedOut(); });
    // The service manager may outlive this component, and its listeners capture this, so they have
    // to be removed.
    AddCleanup([this, in, out] {
        if (!_voiceServiceManager) return;
        _voiceServiceManager->OnUserLoggedInEvent.Remove(in);
        _voiceServiceManager->OnUserLoggedOutEvent.Remove(out);
    });
    // Asked early, so the answer can be there before the player logs in.
    if (!device::MicrophonePermission::IsGranted()) device::MicrophonePermission::Request();
}

// First run after 3 s, then once a second.
void VoiceChatManager::Start() { InvokeRepeating("CheckActiveVoiceService", 3, 1); }

// Passes the name down unchanged; the checks are made in LoginToVoiceChat.
void VoiceChatManager::JoinChatBtnClick(const std::string& name) { LoginToVoiceService(name); }

void VoiceChatManager::LoginToVoiceService(const std::string& name) { LoginToVoiceChat(name); }

void VoiceChatManager::LoginToVoiceChat(const std::string& name) {
    // While the permission stays refused it is asked every other time.
    if (!device::MicrophonePermission::IsGranted()) {
        // The flag starts false: the first call turns it true and asks, the second turns it false
        // and does not, the third asks again. The login below goes ahead in either case, since
        // text chat needs no microphone.
        m_PermissionsDenied = !m_PermissionsDenied;
        if (m_PermissionsDenied) device::MicrophonePermission::Request();
    }
    if (name.empty()) {
        engine::Log::Info("Please enter a display name.");
        return;
    }
    if (_voiceServiceManager) _voiceServiceManager->Login(name);
}

bool VoiceChatManager::IsVoiceChatAllowedInCampaign() const {
    // Without update data, campaigns or a matching name the answer is false, so voice stays off
    // until the data allows it.
    if (!UpdateDataParser::Instance) return false;
    const auto& document = UpdateDataParser::Instance->campaignsUpdateDataObj();
    if (!document || document->campaigns.empty()) return false;
    const std::string selected = content::SelectedCampaign();
    // The first campaign with the selected name decides; a later one of the same name is not
    // looked at.
    for (const CampaignData& campaign : document->campaigns)
        if (campaign.name == selected) return campaign.isVoiceChatAvailable;
    return false;
}

void VoiceChatManager::OnUserLoggedIn() {
    ui::SetActive(LoginGO, false);
    OnUserLoggedInLobby();
    // Follows the channel step, which may switch the session's audio on, so the login ends with
    // both devices muted.
    MuteBothOnLogin();
    // Arms the headset note once per login; the first tap on a toggle uses it up.
    canShowHeadsetPopup = true;
}

void VoiceChatManager::OnUserLoggedInLobby() {
    ui::SetActive(ChatMenu, true);
    // Only the two toggles are hidden; the menu and its text chat stay.
    if (!IsVoiceChatAllowedInCampaign()) {
        ui::SetActive(micBtn, false);
        ui::SetActive(speakerBtn, false);
    }
    if (LogoutButton) {
        LogoutButton->interactable = true;
        if (_evtSystem) _evtSystem->SetSelectedGameObject(&LogoutButton->gameObject());
    }
    if (!_voiceServiceManager || !LobbyManager::Instance) return;
    const auto session = _voiceServiceManager->ActiveChannelNamed(LobbyManager::Instance->CreatedRoomNameForVoiceService());
    // Usually no session exists right after a login, and the room's channel is joined. An existing
    // one is not joined again: its audio is turned on and it becomes the channel spoken into.
    if (!session) {
        JoinGameChannel();
        return;
    }
    session->BeginSetAudioConnected(true, [](const std::string& error) {
        if (!error.empty()) VoiceServiceManager::VoiceServiceLogError("Could not turn audio on: " + error);
    });
    session->SetTransmission();
    engine::Log::Info("Now transmitting into lobby channel");
}

void VoiceChatManager::JoinGameChannel() {
    // The caller has checked both the service manager and the lobby manager; this method relies on
    // that.
    _voiceServiceManager->JoinChannel(LobbyManager::Instance->CreatedRoomNameForVoiceService(),
                                      net::voice::ChannelType::NonPositional,
                                      VoiceServiceManager::ChatCapability::TextAndAudio, net::voice::TransmitPolicy::Yes);
}

// The microphone and then the speaker are set muted, whatever they were: the music hears "open" and then
// "closed" in this one step, as the two toggles' handlers would tell it.
void VoiceChatManager::MuteBothOnLogin() {
    net::voice::AudioDeviceSet* input = Input();
    net::voice::AudioDeviceSet* output = Output();
    // Both sets come from the same client, so either both are there or neither is.
    if (!input || !output) return;
    input->SetMuted(true);
    ShowFaces();
    // The argument tells whether the chat is closed: false here means a device is open. The last
    // call of this method finds both muted and raises true.
    changeBackgroundMusicState.Raise(false);
    output->SetMuted(true);
    ShowFaces();
    CheckAndNotifyBackgroundSound();
}

void VoiceChatManager::ShowHeadsetNoteOnce() {
    // Reads and clears the flag in one step, so a second tap shows nothing, even if no lobby
    // manager was there for the first.
    if (!std::exchange(canShowHeadsetPopup, false)) return;
    if (LobbyManager::Instance) LobbyManager::Instance->ShowHideExperiencePopup(true);
}

void VoiceChatManager::MicBtnClick() { ToggleDevice(Input()); }

void VoiceChatManager::SpeakerBtnClick() { ToggleDevice(Output()); }

// Fetched anew at each use, because the sets belong to the client and go when it is torn down.
net::voice::AudioDeviceSet* VoiceChatManager::Input() const {
    return _voiceServiceManager ? _voiceServiceManager->AudioInputDevices() : nullptr;
}

net::voice::AudioDeviceSet* VoiceChatManager::Output() const {
    return _voiceServiceManager ? _voiceServiceManager->AudioOutputDevices() : nullptr;
}

// The player's tap: the headset note the first time after a login, then the device set flips.
void VoiceChatManager::ToggleDevice(net::voice::AudioDeviceSet* devices) {
    ShowHeadsetNoteOnce();
    if (!devices) return;
    // The flag flips first; the faces and the music event below are read from it.
    devices->SetMuted(!devices->Muted());
    ShowFaces();
    CheckAndNotifyBackgroundSound();
}

void VoiceChatManager::ShowFaces() {
    net::voice::AudioDeviceSet* input = Input();
    net::voice::AudioDeviceSet* output = Output();
    // A missing device set counts as muted, so its toggle shows "Off".
    ShowFace(micBtn, !input || input->Muted());
    ShowFace(speakerBtn, !output || output->Muted());
}

void VoiceChatManager::CheckAndNotifyBackgroundSound() {
    net::voice::AudioDeviceSet* input = Input();
    net::voice::AudioDeviceSet* output = Output();
    // One open device is enough: microphone open and speaker muted raises false, both muted or
    // absent raises true.
    const bool open = (input && !input->Muted()) || (output && !output->Muted());
    changeBackgroundMusicState.Raise(!open);
}

void VoiceChatManager::LogoutOfVoiceService() {
    if (LogoutButton) LogoutButton->interactable = false;
    if (_voiceServiceManager) {
        // Channels are closed while the login still exists, since they are reached through it.
        _voiceServiceManager->DisconnectAllChannels();
        _voiceServiceManager->Logout();
    }
    canShowHeadsetPopup = false;
    // With a live login, Logout has already led here through the logged-out event, and repeating
    // it changes nothing. Without one no event is raised, and this call does the muting.
    DisableMicAndSpeakerBtnUI();
}

// Logged out: both devices muted (the capture device closes with the microphone), both faces "Off".
void VoiceChatManager::DisableMicAndSpeakerBtnUI() {
    net::voice::AudioDeviceSet* input = Input();
    net::voice::AudioDeviceSet* output = Output();
    // Logged before the muting, so the log shows the state the player left.
    engine::Log::Info("Input -> ", TrueFalse(!input || input->Muted()));
    engine::Log::Info("Output -> ", TrueFalse(!output || output->Muted()));
    if (input) input->SetMuted(true);
    if (output) output->SetMuted(true);
    ShowFaces();
    // Both devices are muted or absent by now, so "closed" is raised without another check.
    changeBackgroundMusicState.Raise(true);
}

void VoiceChatManager::OnUserLoggedOut() {
    OnUserLoggedOutLobby();
    DisableMicAndSpeakerBtnUI();
}

void VoiceChatManager::OnUserLoggedOutLobby() {
    // On a logout from this side the event comes before the session ends, so channels can still be
    // disconnected. When the service ended the login the session is already dropped and there is
    // nothing to walk.
    if (_voiceServiceManager) _voiceServiceManager->DisconnectAllChannels();
    ui::SetActive(ChatMenu, false);
}

void VoiceChatManager::ShowNewMsgNotification() {
    // Sound and pulse are independent: a missing clip does not stop the button from pulsing.
    if (audioSource && notifySound) audioSource->PlayOneShot(notifySound);
    if (textChatBtn) chat::PulseChatButton(*textChatBtn, kPulseScale, chatBtnMinimizedScaled);
}

void VoiceChatManager::TextChatBtnClick() {
    ui::SetActive(textChatScreen, true);
    ui::SetActive(textChatBtn, false);
}

void VoiceChatManager::AudioChatBtnClick() {
    ui::SetActive(voiceChatScreen, true);
    // The voice button stays visible and only stops reacting, whereas the text button is hidden
    // while its panel is open.
    SetInteractable(voiceChatBtn, false);
}

// Undoes the matching open method. The type is compared exactly, and any other string does
// nothing.
void VoiceChatManager::CloseChat(const std::string& type) {
    if (type == "text") {
        ui::SetActive(textChatScreen, false);
        ui::SetActive(textChatBtn, true);
    } else if (type == "voice") {
        ui::SetActive(voiceChatScreen, false);
        SetInteractable(voiceChatBtn, true);
    }
}
