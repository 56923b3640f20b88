#include "wheelgame/WheelComponentBase.h"

#include "platform/engine/MainLoop.h"
#include "wheelgame/ColorManager.h"
#include "wheelgame/GameManager.h"
#include "wheelgame/SoundManager.h"
#include "wheelgame/WheelLogic.h"
#include "wheelgame/WheelRotator.h"

namespace Quenloft::Trundora {
namespace {

// Components not woken yet count too: the managers reach each other while they are created.
template <class T>
T* Cached(engine::Ref<T>& cache) {
    if (!cache) cache = engine::FindObjectOfType<T>(true);
    return cache.get();
}

}  // namespace

WheelLogic* WheelComponentBase::wheelLogic() { return Cached(wheelLogic_); }
WheelRotator* WheelComponentBase::wheelRotator() { return Cached(wheelRotator_); }
GameManager* WheelComponentBase::gameManager() { return Cached(gameManager_); }
SoundManager* WheelComponentBase::soundManager() { return Cached(soundManager_); }
ColorManager* WheelComponentBase::colorManager() { return Cached(colorManager_); }

}  // namespace Quenloft::Trundora
