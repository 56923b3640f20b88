#include "presentation/OrientationPlacements.h"

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"

void OrientationPlacements::Update() {
    if (device::Screen::width() <= 0 || device::Screen::height() <= 0) return;
    const int landscape = device::Screen::IsLandscape() ? 1 : 0;
    if (landscape == landscape_) return;
    landscape_ = landscape;
    for (const Placement& p : placements)
        if (p.object) p.object->rect = landscape ? p.landscape : p.portrait;
}
