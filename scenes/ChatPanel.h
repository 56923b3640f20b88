#pragma once
// The room's text-chat panel over the main canvas: the open-chat button, the message panel (the chat lines, the
// message field and Send) and its close button, all hidden until the chat shows them; and the chat component
// beside the managers, with its audio source.
namespace engine {
class GameObject;
}

namespace scenes {

void BuildChatPanel(engine::GameObject& canvas, engine::GameObject& managers);

}  // namespace scenes
