/*
 * Derives the camera's aspect from the current screen size, falling back to 1 without a usable
 * size.
 */
#include "platform/render/Camera.h"

#include "platform/device/Screen.h"

namespace render {

float Camera::aspect() const {
    const int width = device::Screen::width(), height = device::Screen::height();
    return width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
}

}  // namespace render
