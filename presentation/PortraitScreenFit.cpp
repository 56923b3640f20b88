/*
 * Compares the parent's shape with the reference size and lays the panel out either as a
 * fixed-size, scaled column or stretched to the parent's edges.
 */
#include "presentation/PortraitScreenFit.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasSpace.h"

void PortraitScreenFit::Update() {
    const engine::GameObject* parent = gameObject().parent();
    if (!parent) return;
    const engine::Rect parentRect = ui::LocalRect(*parent);
    const bool landscape = parentRect.width >= parentRect.height;
    // Cross-multiplied width-to-height ratios, so a parent of zero height causes no division; the
    // half unit absorbs rounding when the shapes match.
    const bool wide = parentRect.width * portraitSize.y > parentRect.height * portraitSize.x + 0.5f &&
                      !(landscape && fillInLandscape);
    // A stretched panel follows its parent through its anchors, so a height change matters to a
    // column alone.
    if (wide == wide_ && (!wide || parentRect.height == parentHeight_)) return;
    wide_ = wide;
    parentHeight_ = parentRect.height;
    const float parentHeight = parentRect.height;
    engine::RectTransform& rect = gameObject().rect;
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {};
    if (wide) {
        // In landscape a panel whose content keeps to a band shows that band at the parent's full height.
        const bool banded = landscape && landscapeBandHeight > 0;
        const float shown = banded ? landscapeBandHeight : portraitSize.y;
        columnScale_ = parentHeight / shown;
        rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
        rect.sizeDelta = portraitSize;
        rect.localScale = {columnScale_, columnScale_, 1};
        // Brings the band's middle to the parent's middle. With a band from 400, 960 high, in a
        // parent 1080 high, the scale is 1.125 and the offset (400 + 480 - 960) * 1.125 = -90.
        if (banded) rect.anchoredPosition.y = (landscapeBandTop + shown / 2 - portraitSize.y / 2) * columnScale_;
    } else {
        columnScale_ = 0;
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {};
        rect.localScale = {1, 1, 1};
    }
}
