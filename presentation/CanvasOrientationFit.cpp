#include "presentation/CanvasOrientationFit.h"

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

void CanvasOrientationFit::Update() {
    auto* canvas = gameObject().GetComponent<ui::Canvas>();
    if (!canvas || device::Screen::width() <= 0 || device::Screen::height() <= 0) return;
    const bool landscape = device::Screen::IsLandscape();
    const engine::Vec2 reference = landscape ? landscapeReference : portraitReference;
    canvas->referenceResolution = reference;
    // A screen wider than the reference keeps the reference height and gains width; a narrower one keeps
    // the reference width and gains height.
    const float aspect = static_cast<float>(device::Screen::width()) / static_cast<float>(device::Screen::height());
    canvas->matchWidthOrHeight = aspect > reference.x / reference.y ? 1.0f : 0.0f;
}
