/*
 * Applies a branch's enabled groups in turn; inner groups measure rectangles that outer ones may
 * have just resized.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/ui/LayoutGroup.h"

namespace ui {

void LayoutRebuilder::Rebuild(engine::GameObject& root) {
    for (LayoutGroup* group : root.GetComponentsInChildren<LayoutGroup>())
        if (group->enabled()) group->Apply();
}

}  // namespace ui
