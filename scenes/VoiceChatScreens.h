#pragma once
// The room's voice-and-text chat over the main canvas: the voice-service adapter (on a root of its own, kept
// across scene loads), the login view the lobby shows in a room it created, and the chat menu shown while
// logged in: the voice button and panel (microphone and speaker toggles with "On"/"Off" faces, logout, the
// match controls) and the text-chat button and panel (scrolling lines, field and Send); the headset note; the
// voice lobby's network manager. The two buttons sit under the room text chat's button at the top left, where no
// screen has a control or a label.
namespace engine {
class GameObject;
}
class LobbyManager;

namespace scenes {

void BuildVoiceChatScreens(engine::GameObject& canvas, engine::GameObject& managers, LobbyManager& lobby);

}  // namespace scenes
