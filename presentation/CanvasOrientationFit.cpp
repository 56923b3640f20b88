#include "presentation/CanvasOrientationFit.h"

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

void CanvasOrientationFit::Update() {
    auto* canvas = gameObject().GetComponent<ui::Canvas>();
    if (!canvas || device::Screen::width() <= 0 || device::Screen::height() <= 0) return;
    const bool landscape = device::Screen::IsLandscape();
    canvas->referenceResolution = landscape ? landscapeReference : portraitReference;
    // A portrait screen wider than the reference (a tablet) keeps the reference height and gains width.
    const float aspect = static_cast<float>(device::Screen::width()) / static_cast<float>(device::Screen::height());
    const bool wide = aspect > portraitReference.x / portraitReference.y;
    canvas->matchWidthOrHeight = landscape || wide ? 1.0f : 0.0f;
}
