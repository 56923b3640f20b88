#pragma once
// The font metrics every label lays out with: SDL2_ttf fonts unless a test installs others.
#include <memory>

#include "platform/ui/FontMetrics.h"

namespace ui {

class Fonts {
public:
    // The metrics in use; the TTF metrics are created on first use.
    static FontMetrics& Metrics();
    // Installs `metrics` (nullptr: back to the TTF metrics) and returns the ones installed before.
    static std::shared_ptr<FontMetrics> SetMetrics(std::shared_ptr<FontMetrics> metrics);
};

}  // namespace ui
