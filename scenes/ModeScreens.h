#pragma once
// The two views the mode buttons open, over the registration canvas and below the lobby's popups:
// the quiz's own registration form (name, e-mail, age, consent) with its waiting view, and the
// picture viewer of the category pictures.
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/media/Sprite.h"

class GDRPScreenCtrl;
class RegistrationMngr;

namespace scenes {

// Builds the views beside `registrationCanvas` and sets them as the scene data of `mngr`. The form's
// consent toggle and the lobby's one (held by `consent`) always show the same state.
void BuildModeScreens(engine::GameObject& registrationCanvas, RegistrationMngr& mngr, GDRPScreenCtrl& consent,
                      const std::vector<std::shared_ptr<media::Sprite>>& pictures);

}  // namespace scenes
