#pragma once
// The content view (campaign and language lists, opened from the registration canvas), the
// campaign-loaded line, the pictures a campaign replaces and the interface-text table.
#include "platform/engine/GameObject.h"

class UITextHolder;
class UpdateAPIManager;

namespace scenes {

struct GameScreens;
struct RegistrationScreens;

engine::GameObject* BuildContentScreens(engine::GameObject& canvas, UpdateAPIManager& manager,
                                        const RegistrationScreens& entry, const GameScreens& game);
// Gives the table one entry per identifier, in the order of its files, and lists under each entry
// the scene's labels marked with its identifier. Called once the whole scene is built.
void BindCaptions(UITextHolder& table);

}  // namespace scenes
