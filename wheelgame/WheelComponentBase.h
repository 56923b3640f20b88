#pragma once
// Base of the colour-wheel game's managers: each finds the scene's single component of the others'
// types at its first use and keeps it.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Quenloft::Trundora {

class ColorManager;
class GameManager;
class SoundManager;
class WheelLogic;
class WheelRotator;

class WheelComponentBase : public engine::Component {
protected:
    // nullptr while the scene has none.
    WheelLogic* wheelLogic();
    WheelRotator* wheelRotator();
    GameManager* gameManager();
    SoundManager* soundManager();
    ColorManager* colorManager();

private:
    engine::Ref<WheelLogic> wheelLogic_;
    engine::Ref<WheelRotator> wheelRotator_;
    engine::Ref<GameManager> gameManager_;
    engine::Ref<SoundManager> soundManager_;
    engine::Ref<ColorManager> colorManager_;
};

}  // namespace Quenloft::Trundora
