/*
 * Starts SDL video briefly to see which driver it picks.
 */
#include "platform/render/Display.h"

#include <SDL.h>

#include <string_view>

namespace render {

bool HasDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool real = driver && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
    // SDL counts subsystem starts, so video already running elsewhere stays up.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

}  // namespace render
