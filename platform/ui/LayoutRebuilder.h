#pragma once
// Lays out a branch at once, for code that reads positions in the same frame it changed children.
#include "platform/engine/GameObject.h"

namespace ui {

class LayoutRebuilder {
public:
    // Applies every active layout group at or below `root`, outer groups before inner ones.
    static void Rebuild(engine::GameObject& root);
};

}  // namespace ui
