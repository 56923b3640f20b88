#include "scenes/ChatPanel.h"

#include "chat/ChatManager.h"
#include "platform/io/BuildSettings.h"
#include "scenes/Artwork.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneSounds.h"

namespace scenes {
namespace {

const media::Color kPanelBlue{0.88f, 0.91f, 0.96f, 1};  // behind the white message field

}  // namespace

void BuildChatPanel(engine::GameObject& canvas, engine::GameObject& managers) {
    using namespace palette;
    auto* chatObject = engine::GameObject::Create("Chat", &managers);
    chatObject->AddComponent<media::AudioSource>();
    auto* chat = chatObject->AddComponent<ChatManager>();
    chat->chatAppId = io::BuildSettings::Get("chat.appId", "quillora-chat");
    chat->gameNameForRoom = io::BuildSettings::Get("gameName", "Quillora");
    chat->notifySound = SoundClip("ChatMessage");
    engine::Ref<ChatManager> target(chat);

    // Catches no clicks itself, so the screens under it stay usable.
    auto* chatCanvas = Fill("ChatCanvas", &canvas);
    chat->chatCanvas = chatCanvas;
    // White, so the pulse's tint shows and the pulse's end (white) is its own colour.
    auto* open = Hidden(Box("OpenChat", chatCanvas, 30, 190, 110, 110));  // left of the timer, clear of the counters
    AddButton(*open, kWhite, Caption{"chatBtnTxt"}, 32, kInk)->onClick.Add([target] {
        if (target) target->OpenChatMenu();
    });
    chat->openChatBtn = open;

    // At the foot, over the category counters: clear of the question and its answers in both layouts.
    auto* panel = Hidden(Box("MessagePanel", chatCanvas, 60, 1510, 960, 390));
    chat->msgPanel = panel;
    auto* box = Fill("Box", panel);
    AddImage(*box, kPanelBlue, Artwork::RoundedPanel());
    chat->allMsgTxtArea = Label("Messages", Box("Lines", box, 30, 20, 800, 210), "", 30, kInk, ui::TextAnchor::LowerLeft);
    auto* field = AddInputField(*Box("Input", box, 30, 250, 680, 120), Caption{"messageHintTxt"}, 54,
                                ui::InputContentType::Standard);
    field->characterLimit = 200;
    chat->msgInput = field;
    // Return sends, as Send does, and leaves the field ready for the next line.
    field->onSubmit.Add([target, fieldRef = engine::Ref<ui::InputField>(field)](const std::string&) {
        if (target) target->SendMessage();
        if (fieldRef) fieldRef->ActivateInputField();
    });
    AddButton(*Box("Send", box, 730, 250, 200, 120), kSky, Caption{"sendBtnTxt"}, 54, kWhite)->onClick.Add([target] {
        if (target) target->SendMessage();
    });

    auto* close = Hidden(Box("CloseChat", chatCanvas, 930, 1525, 80, 80));
    AddButton(*close, kRed, "X", 54, kWhite)->onClick.Add([target] {
        if (target) target->closeChatBtn();
    });
    chat->closeBtn = close;

    // In landscape the button goes to the top-left corner, left of the header, and the panel under it.
    auto* placements = chatCanvas->AddComponent<OrientationPlacements>();
    placements->lobby = canvas.FindChild("RegistrationCanvas");
    PlaceByShape(*placements, open, false, 20, 20);
    PlaceByShape(*placements, panel, true, kChatLandscapeX, kChatLandscapeY, kChatLandscapeScale);
    AlsoInLobby(*placements, kChatLobbyY, kChatLandscapeX, kChatLobbyLandscapeY);
    // The close button keeps to the panel's top-right corner.
    const float closeX = 870, closeY = 15;
    PlaceByShape(*placements, close, true, kChatLandscapeX + closeX * kChatLandscapeScale,
                 kChatLandscapeY + closeY * kChatLandscapeScale, kChatLandscapeScale);
    AlsoInLobby(*placements, kChatLobbyY + closeY, kChatLandscapeX + closeX * kChatLandscapeScale,
                kChatLobbyLandscapeY + closeY * kChatLandscapeScale);
}

}  // namespace scenes
