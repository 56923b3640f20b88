#include "wheelgame/SceneCanvas.h"

#include "platform/engine/MainLoop.h"
#include "platform/ui/Canvas.h"

namespace Quenloft::Trundora {

float SceneCanvasWidth() {
    // Also while the canvas has not woken yet: the game's components read it when they are created.
    const auto* canvas = engine::FindObjectOfType<ui::Canvas>(true);
    return canvas ? canvas->CanvasRect().width : 0;
}

}  // namespace Quenloft::Trundora
