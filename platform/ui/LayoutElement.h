#pragma once
// Marks a child that its parent's layout group leaves where it is.
#include "platform/engine/Component.h"

namespace ui {

class LayoutElement : public engine::Component {
public:
    bool ignoreLayout = true;
};

}  // namespace ui
