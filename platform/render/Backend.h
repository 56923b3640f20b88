#pragma once
// What both drawing backends offer: a frame drawn on demand, read back as a texture or a PNG file.
#include <filesystem>
#include <memory>

#include "platform/media/Texture.h"
#include "platform/render/Renderer.h"

namespace render {

class Backend {
public:
    virtual ~Backend() = default;

    virtual Renderer& renderer() = 0;
    // Draws every canvas now, without showing the frame.
    void Draw() { renderer().DrawFrame(); }
    // The pixels last drawn, top row first; nullptr (logged) when they cannot be read.
    std::shared_ptr<media::Texture> Capture();
    // The pixels last drawn as a PNG file; false (logged) on failure.
    bool WriteScreenshot(const std::filesystem::path& path);
};

}  // namespace render
