#pragma once
// The shape of the screen the game is shown on: the window's size in pixels (or a headless size), the
// orientation it reports, and the ratio of drawn pixels to window pixels. The backend that shows the
// game sets the size on start and on every resize; components read it and may listen for changes.
#include <functional>

#include "platform/engine/ListenerList.h"

namespace device {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Screen {
public:
    static int width();
    static int height();
    // Landscape when at least as wide as high, else portrait; a reported orientation wins over the shape.
    static ScreenOrientation orientation();
    static bool IsLandscape();
    // True once the display has reported an orientation of its own.
    static bool HasReportedOrientation();

    // Called by the backend. A size with a zero side (a minimised window) is kept, so readers can tell,
    // but raises no change.
    static void SetSize(int width, int height);
    // Called by the backend when the display reports that it turned.
    static void ReportOrientation(ScreenOrientation orientation);
    // Raised after the size or the reported orientation changed.
    static engine::ListenerList<void()>& onChanged();

    // Drawn pixels per window pixel, 1 by default. ScaleRenderRatio multiplies it; the backend that
    // draws applies it through the hook it installs (none headless: the ratio is only kept).
    static float renderRatio();
    static void ScaleRenderRatio(float factor);
    static void SetRenderRatioHook(std::function<void(float)> apply);

    // Back to the headless defaults (a portrait phone, ratio 1, no listeners), for a new main loop.
    static void Reset();
};

const char* ToString(ScreenOrientation orientation);

}  // namespace device
