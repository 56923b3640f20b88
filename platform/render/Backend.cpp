/*
 * Reads the renderer's current pixels into a texture and, for a screenshot, encodes that as PNG
 * and writes it to a file; the frame must have been drawn before.
 */
#include "platform/render/Backend.h"

#include <string_view>

#include "platform/engine/Log.h"
#include "platform/io/Files.h"
#include "platform/media/ImageCodec.h"

namespace render {

std::shared_ptr<media::Texture> Backend::Capture() {
    const engine::Vec2 size = renderer().PixelSize();
    auto picture = std::make_shared<media::Texture>(static_cast<int>(size.x), static_cast<int>(size.y), "Screenshot");
    // An empty target is refused before SDL is asked. Rows are packed at 4 bytes per pixel, which
    // is the pitch passed.
    if (picture->width == 0 || picture->height == 0 ||
        SDL_RenderReadPixels(renderer().target(), nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels.data(),
                             picture->width * 4) != 0) {
        engine::Log::Error("Render: cannot read the frame back: ", SDL_GetError());
        return nullptr;
    }
    return picture;
}

bool Backend::WriteScreenshot(const std::filesystem::path& path) {
    const auto picture = Capture();
    // A failed capture becomes an empty PNG, so the check below covers capture, encoding and
    // writing alike.
    const std::vector<uint8_t> png = picture ? media::EncodePng(*picture) : std::vector<uint8_t>{};
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (png.empty() || !io::Files::WriteAll(path, bytes)) {
        engine::Log::Error("Render: cannot write the screenshot ", path.string());
        return false;
    }
    return true;
}

}  // namespace render
