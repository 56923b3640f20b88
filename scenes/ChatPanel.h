#pragma once
// The room's text-chat panel over the main canvas: the open-chat button, the message panel (the chat lines, the
// message field and Send) and its close button, all hidden until the chat shows them; and the chat component
// beside the managers, with its audio source.
namespace engine {
class GameObject;
}

namespace scenes {

// Where the chat panels open in landscape, whose answers span the screen's width: the top-left corner
// under the header's left end, smaller. In the lobby they open over the room's names (in portrait) or in
// the left column under the tutorial button (in landscape), clear of the room's buttons.
inline constexpr float kChatLandscapeX = 20, kChatLandscapeY = 200, kChatLandscapeScale = 0.6f;
inline constexpr float kChatLobbyY = 540, kChatLobbyLandscapeY = 580;

void BuildChatPanel(engine::GameObject& canvas, engine::GameObject& managers);

}  // namespace scenes
