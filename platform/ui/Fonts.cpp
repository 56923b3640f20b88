/*
 * Holds one process-wide metrics object, created on demand and replaceable.
 */
#include "platform/ui/Fonts.h"

#include "platform/ui/TtfFontMetrics.h"

namespace ui {
namespace {
std::shared_ptr<FontMetrics>& Installed() {
    static std::shared_ptr<FontMetrics> metrics;
    return metrics;
}
}  // namespace

FontMetrics& Fonts::Metrics() {
    auto& metrics = Installed();
    if (!metrics) metrics = std::make_shared<TtfFontMetrics>();
    return *metrics;
}

// Ownership of the previous metrics passes to the caller; references from Metrics() dangle once
// their last owner lets go.
std::shared_ptr<FontMetrics> Fonts::SetMetrics(std::shared_ptr<FontMetrics> metrics) {
    auto previous = std::move(Installed());
    Installed() = std::move(metrics);
    return previous;
}

}  // namespace ui
