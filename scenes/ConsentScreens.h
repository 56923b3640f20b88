#pragma once
// The terms of use and the privacy policy: two buttons beside the consent toggle and the full-screen
// views they open.
#include "platform/engine/GameObject.h"

class GDRPScreenCtrl;

namespace scenes {

// The views go under `canvas`, the two buttons into the consent block `consentBlock`.
void BuildConsentScreens(engine::GameObject& canvas, engine::GameObject& consentBlock, GDRPScreenCtrl& consent);

}  // namespace scenes
