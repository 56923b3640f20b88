/*
 * Translates a textual flag into the layout name the quiz screen accepts; without a quiz screen
 * reference the report is dropped.
 */
#include "presentation/DeviceOrientation.h"

void DeviceOrientation::IsWebGLOrientationLandscape(const std::string& recvdOrientation) {
    if (!quizWebGLUIRef) return;
    if (recvdOrientation == "true") quizWebGLUIRef->AutoCheckDeviceOrientationForQuizView("Landscape");
    if (recvdOrientation == "false") quizWebGLUIRef->AutoCheckDeviceOrientationForQuizView("Portrait");
}
