/*
 * Polls the screen and the parent's rectangle, and rewrites the panel's anchors, size and scale
 * when they differ from the remembered pair.
 */
#include "presentation/PortraitScreenFit.h"

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasSpace.h"

void PortraitScreenFit::Update() {
    const engine::GameObject* parent = gameObject().parent();
    if (!parent || device::Screen::width() <= 0 || device::Screen::height() <= 0) return;
    const bool landscape = device::Screen::IsLandscape();
    const float parentHeight = ui::LocalRect(*parent).height;
    // A new parent height counts only in landscape, where the scale depends on it; in portrait the
    // stretched anchors follow the parent. landscape_ starts false, so a window that opens in
    // portrait keeps the scene's own layout.
    if (landscape == landscape_ && (!landscape || parentHeight == parentHeight_)) return;
    landscape_ = landscape;
    parentHeight_ = parentHeight;
    engine::RectTransform& rect = gameObject().rect;
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {};
    if (landscape) {
        // A parent 960 high with a reference height of 1920 gives 0.5, so the 1080 wide column
        // appears 540 wide.
        const float scale = parentHeight / portraitSize.y;
        rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
        rect.sizeDelta = portraitSize;
        rect.localScale = {scale, scale, 1};
    } else {
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {};
        rect.localScale = {1, 1, 1};
    }
}
