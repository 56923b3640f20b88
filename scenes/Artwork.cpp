#include "scenes/Artwork.h"

#include <cmath>
#include <functional>

#include "platform/engine/Log.h"
#include "platform/io/Resources.h"
#include "platform/media/ImageCodec.h"

namespace scenes {
namespace {

constexpr int kSize = 64;

// A white picture whose alpha is `coverage(x, y)` for texel centres in -1..1.
std::shared_ptr<media::Sprite> Shape(const std::string& name, const std::function<float(float, float)>& coverage) {
    auto texture = std::make_shared<media::Texture>(kSize, kSize, name);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) / kSize * 2 - 1, v = (y + 0.5f) / kSize * 2 - 1;
            const float a = std::clamp(coverage(u, v), 0.0f, 1.0f);
            texture->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(a * 255)});
        }
    return media::Sprite::Create(texture, {0, 0, kSize, kSize});
}

float Edge(float distance) { return std::clamp(0.5f - distance * kSize / 2, 0.0f, 1.0f); }

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

}  // namespace

namespace {

// Signed distance to a rounded square's edge (negative inside), for u, v in -1..1.
float RoundedSquareDistance(float u, float v) {
    const float r = 0.3f;
    const float qx = std::max(std::fabs(u) - (1 - r), 0.0f), qy = std::max(std::fabs(v) - (1 - r), 0.0f);
    return std::hypot(qx, qy) - r;
}

// Nine-sliced: the rounded corners keep their shape, 3 interface units per texel.
std::shared_ptr<media::Sprite> Sliced(std::shared_ptr<media::Sprite> sprite) {
    sprite->pixelsPerUnit = 100.0f / 3;
    sprite->SetBorder({12, 12, 12, 12});
    return sprite;
}

}  // namespace

std::shared_ptr<media::Sprite> Artwork::RoundedPanel() {
    static auto sprite = Sliced(Shape("panel", [](float u, float v) { return Edge(RoundedSquareDistance(u, v)); }));
    return sprite;
}

std::shared_ptr<media::Sprite> Artwork::RoundedFrame() {
    // Three texels wide: 9 interface units.
    constexpr float kWidth = 3.0f * 2 / kSize;
    static auto sprite = Sliced(Shape("frame", [](float u, float v) {
        const float d = RoundedSquareDistance(u, v);
        return Edge(d) * (1 - Edge(d + kWidth));
    }));
    return sprite;
}

std::shared_ptr<media::Sprite> Artwork::Disc() {
    static auto sprite = Shape("disc", [](float u, float v) { return Edge(std::hypot(u, v) - 0.95f); });
    return sprite;
}

std::shared_ptr<media::Sprite> Artwork::Tick() {
    static auto sprite = Shape("tick", [](float u, float v) {
        const float d = std::min(SegmentDistance(u, v, -0.6f, 0.0f, -0.15f, 0.45f),
                                 SegmentDistance(u, v, -0.15f, 0.45f, 0.65f, -0.5f));
        return Edge(d - 0.14f);
    });
    return sprite;
}

std::shared_ptr<media::Sprite> Artwork::Cross() {
    static auto sprite = Shape("cross", [](float u, float v) {
        const float d = std::min(SegmentDistance(u, v, -0.55f, -0.55f, 0.55f, 0.55f),
                                 SegmentDistance(u, v, -0.55f, 0.55f, 0.55f, -0.55f));
        return Edge(d - 0.14f);
    });
    return sprite;
}

std::shared_ptr<CategoryTextureObj> Artwork::BuiltInCategories() {
    auto pictures = std::make_shared<CategoryTextureObj>();
    for (int code = 1; code <= 6; ++code) {
        const std::string name = std::to_string(code);
        const auto bytes = io::Resources::LoadBytes("Quiz/Categories/" + name);
        auto texture = bytes ? media::DecodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), name)
                             : nullptr;
        if (!texture) {
            engine::Log::Error("Built-in category picture missing: ", name);
            continue;
        }
        texture->name = name;
        const engine::Rect whole{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
        pictures->categorySpriteList.push_back(media::Sprite::Create(texture, whole));
        pictures->categoryTextureList.push_back(std::move(texture));
    }
    return pictures;
}

}  // namespace scenes
