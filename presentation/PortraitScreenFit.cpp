#include "presentation/PortraitScreenFit.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasSpace.h"

void PortraitScreenFit::Update() {
    const engine::GameObject* parent = gameObject().parent();
    if (!parent) return;
    const engine::Rect parentRect = ui::LocalRect(*parent);
    const bool landscape = parentRect.width >= parentRect.height;
    const bool wide = parentRect.width * portraitSize.y > parentRect.height * portraitSize.x + 0.5f &&
                      !(landscape && fillInLandscape);
    if (wide == wide_ && (!wide || parentRect.height == parentHeight_)) return;
    wide_ = wide;
    parentHeight_ = parentRect.height;
    const float parentHeight = parentRect.height;
    engine::RectTransform& rect = gameObject().rect;
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {};
    if (wide) {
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
