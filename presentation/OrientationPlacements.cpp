#include "presentation/OrientationPlacements.h"

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"

void OrientationPlacements::Update() {
    // None yet: a component added to a shown object is enabled before its scene data is set.
    if (placements.empty() || device::Screen::width() <= 0 || device::Screen::height() <= 0) return;
    const bool landscape = device::Screen::IsLandscape();
    const bool inLobby = lobby && lobby->activeInHierarchy();
    const int placed = (landscape ? 1 : 0) + (inLobby ? 2 : 0);
    if (placed == placed_) return;
    placed_ = placed;
    for (const Placement& p : placements) {
        if (!p.object) continue;
        const auto& lobbyForm = landscape ? p.lobbyLandscape : p.lobbyPortrait;
        p.object->rect = inLobby && lobbyForm ? *lobbyForm : landscape ? p.landscape : p.portrait;
    }
}
