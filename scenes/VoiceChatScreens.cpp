/*
 * Builds the voice and text chat menu around one VoiceChatManager, which receives the panels,
 * buttons and toggles in its fields and is called back by their handlers. The login entry and the
 * menu start hidden, and so do the two panels inside the menu. The order of building matters: the
 * buttons and panels must be stored in the manager before the handlers that close the other panels
 * and the landscape placements are added, since both read those fields at once. The room chat and
 * the registration canvas are looked up by name, so they should be built earlier.
 */
#include "scenes/VoiceChatScreens.h"

#include "chat/ChatManager.h"
#include "chat/TextChatUI.h"
#include "chat/VoiceChatManager.h"
#include "chat/VoiceMatchControls.h"
#include "chat/VoiceServiceManager.h"
#include "chat/VoiceServiceNetworkManager.h"
#include "platform/io/BuildSettings.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "room/LobbyManager.h"
#include "scenes/Artwork.h"
#include "scenes/ChatPanel.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneSounds.h"

namespace scenes {
namespace {

using namespace palette;
const media::Color kPanelBlue{0.88f, 0.91f, 0.96f, 1};

// A device toggle: a button with an "On" and an "Off" face, "Off" shown first (the device starts muted).
engine::GameObject* DeviceToggle(const std::string& name, engine::GameObject* parent, float y,
                                 const LabelText& caption) {
    // The toggle's own button has an empty text, because the caption is a separate label on the
    // left, from 30 to 280. The "On" and "Off" faces share one place on the right, 290 to 410, so
    // only one should show at a time.
    auto* toggle = Box(name, parent, 40, y, 430, 110);
    AddButton(*toggle, kWhite, "", 0, kInk);
    AddLabel(*Box("Caption", toggle, 30, 0, 250, 110), caption, 40, kInk, ui::TextAnchor::MiddleLeft);
    // The faces take no tap themselves (the toggle does), so they keep the look of a live control.
    for (ui::Button* face : {AddButton(*Hidden(Box("On", toggle, 290, 15, 120, 80)), kGreen, Caption{"onTxt"}, 32, kInk),
                             AddButton(*Box("Off", toggle, 290, 15, 120, 80), kRed, Caption{"offTxt"}, 32, kWhite)}) {
        face->interactable = false;
        // A control that is not interactable is drawn with its disabled tint; white leaves the
        // face's colours unchanged.
        face->disabledTint = media::Color::white;
    }
    // No handler is attached yet: the caller fetches the ui::Button from this object and adds its
    // own.
    return toggle;
}

// A hidden panel of the chat menu with its title and a close button that closes it as `type`.
engine::GameObject* ChatScreen(engine::GameObject& menu, VoiceChatManager& voice, const std::string& name,
                               engine::Rect area, const LabelText& title, const std::string& type) {
    engine::Ref<VoiceChatManager> target(&voice);
    auto* panel = Hidden(Box(name, &menu, area.x, area.y, area.width, area.height));
    AddImage(*panel, kPanelBlue, Artwork::RoundedPanel());
    // The title leaves room for the close button: in a panel 960 wide it runs from 30 to 850, and
    // the button from 860 to 940.
    AddLabel(*Box("Title", panel, 30, 20, area.width - 140, 80), title, 40, kInk, ui::TextAnchor::MiddleLeft);
    // The lambda keeps its own copy of the type string, since the parameter is gone by the time of
    // the press.
    AddButton(*Box("Close", panel, area.width - 100, 20, 80, 80), kRed, "X", 40, kWhite)->onClick.Add([target, type] {
        if (target) target->CloseChat(type);
    });
    // The panel is returned hidden and not yet known to the manager; the caller has to store it in
    // the field that belongs to `type`.
    return panel;
}

VoiceServiceManager& BuildAdapter() {
    // Created without a parent, unlike the other chat objects, which go under `managers` or the
    // canvas.
    auto* adapter = engine::GameObject::Create("VoiceServiceManager")->AddComponent<VoiceServiceManager>();
    // The server, domain and issuer come from the build settings, each with the second argument as
    // its default.
    adapter->_server = io::BuildSettings::Get("room.server", "embedded");
    adapter->_domain = io::BuildSettings::Get("voice.domain", "voice.quillora");
    adapter->_tokenIssuer = io::BuildSettings::Get("voice.issuer", "quillora");
    adapter->useVoiceAudio = true;
    return *adapter;
}

// Every chat panel opens at the foot, over the category counters, clear of the question and its answers;
// one at a time (opening one closes the others), so one close button shows.
constexpr engine::Rect kChatArea{60, 1470, 960, 430};

void BuildVoicePanel(engine::GameObject& menu, VoiceChatManager& voice, engine::GameObject& managers) {
    engine::Ref<VoiceChatManager> target(&voice);
    // The type "voice" must be the same word that CloseOthersOnOpen passes to CloseChat for this
    // panel.
    auto* panel = ChatScreen(menu, voice, "VoicePanel", kChatArea, Caption{"voiceChatTitleTxt"}, "voice");
    voice.voiceChatScreen = panel;
    // Two columns: the device toggles on the left, leaving and matches on the right.
    auto* mic = DeviceToggle("Microphone", panel, 110, Caption{"microphoneTxt"});
    // The press goes to the manager, which also holds the toggle and so can swap its faces;
    // nothing here swaps them.
    mic->GetComponent<ui::Button>()->onClick.Add([target] {
        if (target) target->MicBtnClick();
    });
    voice.micBtn = mic;
    auto* speaker = DeviceToggle("Speaker", panel, 240, Caption{"speakerTxt"});
    speaker->GetComponent<ui::Button>()->onClick.Add([target] {
        if (target) target->SpeakerBtnClick();
    });
    voice.speakerBtn = speaker;
    // The right column runs from 490 to 920, beside the toggles' 40 to 470, which leaves 20
    // between the columns and 40 at each edge of the panel.
    voice.LogoutButton = ButtonIn(panel, "Logout", 490, 100, 430, Caption{"leaveVoiceChatBtnTxt"}, kRed, [target] {
        if (target) target->LogoutOfVoiceService();
    });

    // The match controls: host, and a join control for every match another player opens.
    auto* networkObject = engine::GameObject::Create("VoiceNetworkManager", &managers);
    // The network manager has its own object under `managers`, so hiding the chat menu does not
    // make it inactive.
    auto* network = networkObject->AddComponent<VoiceServiceNetworkManager>();
    // On the menu and not on the panel, so the match controls stay active while the menu is shown
    // with the voice panel closed.
    auto* matches = menu.AddComponent<VoiceMatchControls>();
    matches->networkManager = network;
    engine::Ref<VoiceMatchControls> matchRef(matches);
    ButtonIn(panel, "HostMatch", 490, 230, 430, Caption{"hostMatchBtnTxt"}, kSky, [matchRef] {
        if (matchRef) matchRef->HostMatch();
    });
    // The layout stacks the join controls with 5 between them and sets their width, so a control
    // added to this list needs no position of its own.
    auto* list = Box("Matches", panel, 490, 360, 430, 60);
    auto* layout = list->AddComponent<ui::VerticalLayoutGroup>();
    layout->spacing = 5;
    layout->childControlWidth = true;
    matches->joinList = list;
    // The pattern for the join controls. It stays hidden and is a child of the panel, not of the
    // list, so it takes up no row there.
    auto* join = Hidden(Box("JoinMatch", panel, 490, 360, 430, 40));
    AddButton(*join, kGold, Caption{"joinMatchBtnTxt"}, 28, kInk);
    matches->joinTemplate = join;
}

void BuildTextPanel(engine::GameObject& menu, VoiceChatManager& voice) {
    auto* panel = ChatScreen(menu, voice, "TextChatPanel", kChatArea, Caption{"textChatTitleTxt"}, "text");
    voice.textChatScreen = panel;
    auto* view = Box("Lines", panel, 30, 110, 900, 180);
    AddImage(*view, kNight);
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    // The content starts with no height because it has no lines yet. It is a child of the view,
    // and the scroll moves it there.
    auto* content = Box("Content", view, 0, 0, 900, 0);
    auto* stack = content->AddComponent<ui::VerticalLayoutGroup>();
    stack->padding = {20, 20, 10, 10};
    stack->spacing = 10;
    stack->childControlWidth = true;
    scroll->content = content;
    // The pattern for a message, kept hidden and outside the content so it never counts as a line.
    // Its width of 860 is the content's 900 less the padding of 20 on each side.
    auto* line = Hidden(Box("MessageLine", panel, 0, 0, 860, 90));
    auto* label = line->AddComponent<ui::RichText>();
    label->fontSize = 30;
    label->color = kWhite;
    // On the menu, which is active while logged in: lines arrive while the panel is closed.
    auto* ui = menu.AddComponent<TextChatUI>();
    ui->ChatContentObj = content;
    ui->MessageObject = line;
    ui->MessageInputField = AddInputField(*Box("Input", panel, 30, 300, 680, 110), Caption{"messageHintTxt"}, 36,
                                          ui::InputContentType::Standard);
    // The field itself holds the input to 200 characters, before the text reaches TextChatUI.
    ui->MessageInputField->characterLimit = 200;
    // Send is handed to TextChatUI with no handler added here. It covers 730 to 930, beside the
    // input's 30 to 710, and both start at 300, just under the lines that end at 290.
    ui->EnterButton = AddButton(*Box("Send", panel, 730, 300, 200, 110), kSky, Caption{"sendBtnTxt"}, 36, kWhite);
}

// Opening a voice panel closes the other one and the room chat's panel; opening the room chat's panel
// closes both voice panels.
void CloseOthersOnOpen(VoiceChatManager& voice, engine::GameObject& managers) {
    engine::Ref<VoiceChatManager> target(&voice);
    // Looked up once, so a room chat built later would not be found. Without one, `chat` stays
    // empty and its steps are skipped, while the voice and text panels still close each other.
    engine::GameObject* chatObject = managers.FindChild("Chat");
    engine::Ref<ChatManager> chat(chatObject ? chatObject->GetComponent<ChatManager>() : nullptr);
    // The activeSelf test keeps closeChatBtn from being called for a panel that is already closed.
    const auto closeRoomChat = [chat] {
        if (chat && chat->msgPanel && chat->msgPanel->activeSelf()) chat->closeChatBtn();
    };
    // "text" picks the text screen and any other type the voice screen. As above, CloseChat is
    // called only when that screen is open.
    const auto closeVoice = [target](const char* type) {
        engine::GameObject* screen = !target ? nullptr : std::string(type) == "text" ? target->textChatScreen.get()
                                                                                      : target->voiceChatScreen.get();
        if (screen && screen->activeSelf()) target->CloseChat(type);
    };
    // Each button is paired with the panel it has to close, not its own: the voice button closes
    // "text" and the text button "voice". Both buttons already carry the handler that calls the
    // manager, and these are added beside it.
    const struct {
        engine::GameObject* button;
        const char* other;
    } opens[] = {{voice.voiceChatBtn.get(), "text"}, {voice.textChatBtn.get(), "voice"}};
    // The handler takes copies of the two closers and of `other`. That pointer names a string
    // literal, so it stays valid after the table is gone.
    for (const auto& open : opens)
        if (auto* button = open.button ? open.button->GetComponent<ui::Button>() : nullptr)
            button->onClick.Add([closeRoomChat, closeVoice, other = open.other] {
                closeRoomChat();
                closeVoice(other);
            });
    // Needs both the room chat and its open button; if either is absent, nothing is wired. The
    // press tries both voice panels, and the one that is closed is left alone.
    if (auto* button = chat && chat->openChatBtn ? chat->openChatBtn->GetComponent<ui::Button>() : nullptr)
        button->onClick.Add([closeVoice] {
            closeVoice("voice");
            closeVoice("text");
        });
}

}  // namespace

void BuildVoiceChatScreens(engine::GameObject& canvas, engine::GameObject& managers, LobbyManager& lobby) {
    BuildAdapter();
    auto* root = Fill("VoiceChat", &canvas);
    // The entry covers 30 to 260, the same strip that the voice button (30 to 140) and the text
    // button (150 to 260) fill once the menu takes its place. The lobby and the voice manager both
    // keep a pointer to it.
    auto* login = Hidden(Box("VoiceLogin", root, 30, 310, 230, 110));
    AddImage(*login, kSky, Artwork::RoundedPanel());
    Label("Caption", login, Caption{"voiceLoginTxt"}, 30, kWhite);
    lobby.voiceTextChatGO = login;

    auto* voiceObject = engine::GameObject::Create("VoiceChatManager", &managers);
    // Added before the manager so that the object already has its source when VoiceChatManager
    // arrives.
    voiceObject->AddComponent<media::AudioSource>();
    auto* voice = voiceObject->AddComponent<VoiceChatManager>();
    voice->LoginGO = login;
    voice->notifySound = SoundClip("ChatMessage");
    engine::Ref<VoiceChatManager> target(voice);

    auto* menu = Hidden(Fill("ChatMenu", root));
    voice->ChatMenu = menu;
    auto* voiceButton = Box("VoiceButton", menu, 30, 310, 110, 110);
    AddButton(*voiceButton, kWhite, Caption{"voiceBtnTxt"}, 28, kInk)->onClick.Add([target] {
        if (target) target->AudioChatBtnClick();
    });
    voice->voiceChatBtn = voiceButton;
    auto* textButton = Box("TextChatButton", menu, 150, 310, 110, 110);
    AddButton(*textButton, kWhite, Caption{"textBtnTxt"}, 28, kInk)->onClick.Add([target] {
        if (target) target->TextChatBtnClick();
    });
    voice->textChatBtn = textButton;
    BuildVoicePanel(*menu, *voice, managers);
    BuildTextPanel(*menu, *voice);
    // Must follow the lines that set voiceChatBtn and textChatBtn: the buttons are read here, and
    // an empty field would be skipped without a word.
    CloseOthersOnOpen(*voice, managers);
    // In landscape the entries go to the top-left corner beside the room chat's, the panels under them.
    auto* placements = root->AddComponent<OrientationPlacements>();
    placements->lobby = canvas.FindChild("RegistrationCanvas");
    // The login entry and the voice button share a place in landscape as they do in portrait. The
    // text button starts at 260, which is 10 past the voice button's end at 250.
    PlaceByShape(*placements, login, false, 140, 20);
    PlaceByShape(*placements, voiceButton, false, 140, 20);
    PlaceByShape(*placements, textButton, false, 260, 20);
    // Both panels get the same places, so switching from one to the other does not move the chat.
    // AlsoInLobby is given no object, so it has to come right after the PlaceByShape it adds to.
    for (engine::GameObject* panel : {voice->voiceChatScreen.get(), voice->textChatScreen.get()}) {
        PlaceByShape(*placements, panel, true, kChatLandscapeX, kChatLandscapeY, kChatLandscapeScale);
        AlsoInLobby(*placements, kChatLobbyY, kChatLandscapeX, kChatLobbyLandscapeY);
    }

    // The note hangs on the canvas and not on the chat root, so it does not depend on the chat
    // being shown. Its Ok button goes through the lobby, which holds the popup.
    auto* note = Popup("HeadsetNote", &canvas, Caption{"headsetNoteTxt"});
    engine::Ref<LobbyManager> lobbyRef(&lobby);
    ButtonIn(note->FindChild("Box"), "Ok", 250, 280, 400, Caption{"okBtnTxt"}, kSky, [lobbyRef] {
        if (lobbyRef) lobbyRef->ShowHideExperiencePopup(false);
    });
    lobby.headsetExperienceNotePopupGO = note;
}

}  // namespace scenes
