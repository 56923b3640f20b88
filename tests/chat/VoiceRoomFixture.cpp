/*
 * Puts two voice devices into one process: Ada's full voice-chat scene and a bare voice client for
 * Bea. The constructor stores the campaign choice and the campaign document, starts listening for
 * music events, and only then builds the scene and runs a frame, so the components wake with that
 * data in place. Ada acts through the scene's manager, while Bea logs in and connects through her
 * sessions directly. Both sides answer over later frames, so the helpers advance the clock after
 * each request. The query helpers then read Bea's channel or the toggle objects without changing
 * them.
 */
#include "tests/chat/VoiceRoomFixture.h"

#include "content/UpdateDataParser.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Prefs.h"
#include "platform/net/room/Room.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"

namespace testsupport {
namespace {

// Starts in the off state: "On" is hidden and "Off" stays active. Shows() finds both children by
// these names, so a renamed child breaks it.
engine::GameObject* Toggle(const char* name, engine::GameObject* parent) {
    auto* toggle = engine::GameObject::Create(name, parent);
    toggle->AddComponent<ui::Button>();
    engine::GameObject::Create("On", toggle)->SetActive(false);
    engine::GameObject::Create("Off", toggle);
    return toggle;
}

}  // namespace

VoiceRoomFixture::VoiceRoomFixture(bool voiceAllowed) : beaVoice(other, nullptr) {
    io::Prefs::SetString("SelectedCampaignPrefs", "Spring");
    // Bea's client belongs to no component of the scene, so this hook is what services it on each
    // update.
    loop.onUpdate.Add([this] { beaVoice.Service(); });

    auto* parser = engine::GameObject::Create("CampaignLoader")->AddComponent<UpdateDataParser>();
    auto document = std::make_shared<CampaignsUpdateData>();
    CampaignData spring;
    spring.name = "Spring";
    // The campaign's name must equal the stored choice "Spring", or this flag would belong to a
    // campaign that is not selected.
    spring.isVoiceChatAvailable = voiceAllowed;
    document->campaigns.push_back(spring);
    parser->SetCampaignsUpdateData(document);
    // Added before Build() so that music events raised while the scene wakes are recorded too. The
    // event is static, so the token is kept for removal in the destructor.
    musicListener_ = VoiceChatMusicState::changeBackgroundMusicState.Add([this](bool on) { musicEvents.push_back(on); });
    Build();
    Frame();
}

// The listener goes first, so nothing raised during the unloading is recorded. The scene is
// unloaded while Bea's client still exists, and her client is shut down last.
VoiceRoomFixture::~VoiceRoomFixture() {
    VoiceChatMusicState::changeBackgroundMusicState.Remove(musicListener_);
    loop.scenes().UnloadAll();
    beaVoice.Uninitialize();
}

void VoiceRoomFixture::Build() {
    // The guard lives until the function returns, so the components wake with the fields assigned
    // below, not half built at AddComponent.
    const engine::MainLoop::AwakeDeferral wakeAfterBuild;
    adapter = engine::GameObject::Create("VoiceServiceManager")->AddComponent<VoiceServiceManager>();
    adapter->_server = "embedded";
    adapter->_domain = kDomain;
    adapter->_tokenIssuer = kIssuer;
    lobby = engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
    lobby->UpdateChannelName(kVoiceRoom);
    lobby->headsetExperienceNotePopupGO = engine::GameObject::Create("HeadsetNote");
    lobby->headsetExperienceNotePopupGO->SetActive(false);

    auto* object = engine::GameObject::Create("VoiceChat");
    audio = object->AddComponent<media::AudioSource>();
    voice = object->AddComponent<VoiceChatManager>();
    // The clip's name is what tests look for in the audio history, as "oneshot:chat-message".
    voice->notifySound = std::make_shared<media::AudioClip>(media::AudioClip{"chat-message", 0.3f});
    voice->LoginGO = engine::GameObject::Create("Login", object);
    auto* menu = engine::GameObject::Create("ChatMenu", object);
    menu->SetActive(false);
    voice->ChatMenu = menu;
    voice->voiceChatBtn = engine::GameObject::Create("VoiceButton", menu);
    voice->voiceChatBtn->AddComponent<ui::Button>();
    voice->textChatBtn = engine::GameObject::Create("TextChatButton", menu);
    voice->textChatBtn->AddComponent<ui::Image>();
    voice->voiceChatScreen = engine::GameObject::Create("VoicePanel", menu);
    voice->voiceChatScreen->SetActive(false);
    voice->micBtn = Toggle("Microphone", voice->voiceChatScreen.get());
    voice->speakerBtn = Toggle("Speaker", voice->voiceChatScreen.get());
    voice->LogoutButton = engine::GameObject::Create("Logout", voice->voiceChatScreen.get())->AddComponent<ui::Button>();
    voice->LogoutButton->interactable = false;

    auto* screen = engine::GameObject::Create("TextChatPanel", menu);
    screen->SetActive(false);
    voice->textChatScreen = screen;
    // The scroll view sits on "Lines" and its content one level below, so tests reach the
    // ScrollRect through the parent of ChatContentObj.
    auto* lines = engine::GameObject::Create("Lines", screen);
    auto* content = engine::GameObject::Create("Content", lines);
    lines->AddComponent<ui::ScrollRect>()->content = content;
    panel = engine::GameObject::Create("TextChat", menu)->AddComponent<TextChatUI>();
    panel->ChatContentObj = content;
    // The line object is a child of the panel, not of "Content", so it does not count among the
    // children that tests compare with the shown lines.
    auto* line = engine::GameObject::Create("MessageLine", screen);
    line->AddComponent<ui::RichText>();
    line->SetActive(false);
    panel->MessageObject = line;
    panel->MessageInputField = engine::GameObject::Create("Input", screen)->AddComponent<ui::InputField>();
    panel->EnterButton = engine::GameObject::Create("Send", screen)->AddComponent<ui::Button>();
}

// The click only starts the login; the 0.3 s lets the login and then the room channel complete.
void VoiceRoomFixture::AdaLogsIn() {
    voice->JoinChatBtnClick("Ada");
    Advance(0.3);
}

void VoiceRoomFixture::BeaJoins() {
    beaLogin = beaVoice.GetLoginSession({kIssuer, "bea-login", kDomain, "Bea"});
    beaLogin->BeginLogin([](const std::string&) {});
    Advance(0.2);
    auto channel = beaLogin->GetChannelSession(RoomChannel());
    // Attached before BeginConnect so that no line arriving during the connection is missed in
    // beaHeard.
    channel->messageAdded.Add([this](const net::voice::ChannelTextMessage& message) { beaHeard.push_back(message); });
    channel->BeginConnect(true, true, net::voice::TransmitPolicy::Yes, [](const std::string&) {});
    Advance(0.2);
}

// Call BeaJoins() first, since beaLogin is null until then. The result is null when her login
// holds no session for the room channel.
std::shared_ptr<net::voice::ChannelSession> VoiceRoomFixture::BeaChannel() const {
    const auto& sessions = beaLogin->ChannelSessions();
    const auto found = sessions.find(RoomChannel());
    return found == sessions.end() ? nullptr : found->second;
}

// Sorted by name so that tests can compare with a fixed list, whatever order the participants are
// stored in. Without a channel the list is empty.
std::vector<std::string> VoiceRoomFixture::ParticipantsSeenByBea() const {
    std::vector<std::string> names;
    if (const auto channel = BeaChannel())
        for (const auto& [account, participant] : channel->Participants()) names.push_back(participant.displayName);
    std::sort(names.begin(), names.end());
    return names;
}

// True only when the asked face is active and the other is not, so a toggle with both faces active
// fails for "On" and for "Off". It reads each child's own flag, so a hidden parent panel does not
// change the answer.
bool VoiceRoomFixture::Shows(const engine::Ref<engine::GameObject>& toggle, const char* face) const {
    const std::string other = std::string(face) == "On" ? "Off" : "On";
    return toggle->FindChild(face)->activeSelf() && !toggle->FindChild(other)->activeSelf();
}

}  // namespace testsupport
