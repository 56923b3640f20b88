#pragma once
// The content view (campaign and language lists, opened from the registration canvas), the
// campaign-loaded line, the pictures a campaign replaces and the interface-text table.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

class UITextHolder;
class UpdateAPIManager;

namespace scenes {

struct GameScreens;
struct RegistrationScreens;

// The identifiers of the interface-text table in its order; the built-in "Quiz/UIText" lists one
// text for each, in the same order.
const std::vector<std::string>& InterfaceTextIdentifiers();

engine::GameObject* BuildContentScreens(engine::GameObject& canvas, UpdateAPIManager& manager, UITextHolder& table,
                                        const RegistrationScreens& entry, const GameScreens& game);

}  // namespace scenes
