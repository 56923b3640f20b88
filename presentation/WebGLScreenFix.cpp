/*
 * Halves the render ratio once either side reaches the limit: 3000 x 1200 gives 0.5, while 2999 x
 * 1200 keeps the screenScale that was set.
 */
#include "presentation/WebGLScreenFix.h"

#include "platform/device/Screen.h"
#include "platform/engine/Wait.h"

void WebGLScreenFix::Start() { StartCoroutine(ScaleRatio()); }

engine::Routine WebGLScreenFix::ScaleRatio() {
    co_await engine::WaitForSeconds(0.25);
    if (device::Screen::width() >= kLargeScreenPixels || device::Screen::height() >= kLargeScreenPixels)
        screenScale = 0.5f;
    device::Screen::ScaleRenderRatio(screenScale);
}
