/*
 * Listens for screen changes from start until cleanup and passes each shape to one of two
 * receivers, never both.
 */
#include "presentation/ScreenShapeBridge.h"

#include "platform/device/Screen.h"

void ScreenShapeBridge::Start() {
    const auto id = device::Screen::onChanged().Add([this] { Tell(); });
    AddCleanup([id] { device::Screen::onChanged().Remove(id); });
    Tell();
}

void ScreenShapeBridge::Tell() {
    if (device::Screen::width() <= 0 || device::Screen::height() <= 0) return;
    const bool landscape = device::Screen::IsLandscape();
    // The two receivers expect different words. Without a reported orientation, or without
    // deviceOrientation, the quiz screen is told directly.
    if (device::Screen::HasReportedOrientation() && deviceOrientation)
        deviceOrientation->IsWebGLOrientationLandscape(landscape ? "true" : "false");
    else if (quizUI)
        quizUI->AutoCheckDeviceOrientationForQuizView(landscape ? "Landscape" : "Portrait");
}
