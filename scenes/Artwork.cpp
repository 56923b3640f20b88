#include "scenes/Artwork.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "platform/engine/Log.h"
#include "platform/io/Resources.h"
#include "platform/media/ImageCodec.h"
#include "scenes/Palette.h"

namespace scenes {
namespace {

constexpr int kSmall = 64;  // texels across a small mark or the rounded panel

// A picture `size` texels square whose texel at x, y (from the top-left) takes `colour(u, v)`, u and v
// the texel centre's place in -1..1 (v grows downwards, as texture rows do).
std::shared_ptr<media::Sprite> Paint(const std::string& name, int size,
                                     const std::function<media::Color32(float, float)>& colour) {
    auto texture = std::make_shared<media::Texture>(size, size, name);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texture->SetPixel(x, y, colour((x + 0.5f) / size * 2 - 1, (y + 0.5f) / size * 2 - 1));
    return media::Sprite::Create(texture, {0, 0, static_cast<float>(size), static_cast<float>(size)});
}

uint8_t Byte(float unit) { return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255)); }

// A white picture whose alpha is `coverage(u, v)`.
std::shared_ptr<media::Sprite> Shape(const std::string& name, int size, const std::function<float(float, float)>& coverage) {
    return Paint(name, size, [&](float u, float v) { return media::Color32{255, 255, 255, Byte(coverage(u, v))}; });
}

// Coverage of a texel whose centre lies `distance` (in -1..1 units) inside (negative) or outside an edge:
// the edge is smoothed over one texel, so the outline stays sharp at the size it is drawn.
float Edge(float distance, int size) { return std::clamp(0.5f - distance * size / 2, 0.0f, 1.0f); }

// The point is projected onto the line, and t is clamped so that beyond an end the distance is
// taken to that end. From (0,0) to (1,0), the point (2,0) gets t = 1 and distance 1. The two ends
// must differ, or the division is by zero.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

}  // namespace

std::shared_ptr<media::Sprite> Artwork::RoundedPanel() {
    static auto sprite = [] {
        auto panel = Shape("panel", kSmall, [](float u, float v) {
            const float r = 0.3f;
            const float qx = std::max(std::fabs(u) - (1 - r), 0.0f), qy = std::max(std::fabs(v) - (1 - r), 0.0f);
            return Edge(std::hypot(qx, qy) - r, kSmall);
        });
        // Nine-sliced: the rounded corners keep their shape, 3 interface units per texel.
        panel->pixelsPerUnit = 100.0f / 3;
        panel->SetBorder({12, 12, 12, 12});
        return panel;
    }();
    return sprite;
}

std::shared_ptr<media::Sprite> Artwork::Disc(int texels) {
    static std::map<int, std::shared_ptr<media::Sprite>> made;
    auto& sprite = made[texels];
    if (!sprite) sprite = Shape("disc" + std::to_string(texels), texels, [texels](float u, float v) {
        return Edge(std::hypot(u, v) - 0.95f, texels);
    });
    return sprite;
}

std::shared_ptr<media::Sprite> Artwork::Pointer() {
    // Pointing down: its tip at the foot, its rounded back at the top.
    static auto sprite = Shape("pointer", 128, [](float u, float v) {
        const float d = std::min({SegmentDistance(u, v, -0.55f, -0.7f, 0.55f, -0.7f),
                                  SegmentDistance(u, v, -0.55f, -0.7f, 0.0f, 0.8f), SegmentDistance(u, v, 0.55f, -0.7f, 0.0f, 0.8f)});
        const bool inside = v >= -0.7f && std::fabs(u) <= 0.55f * (0.8f - v) / 1.5f;
        return Edge((inside ? -d : d) - 0.12f, 128);
    });
    return sprite;
}

std::shared_ptr<media::Sprite> Artwork::Pie(int texels, const std::vector<media::Color>& colours, float firstDegrees,
                                            float stepDegrees) {
    const float n = static_cast<float>(colours.size());
    return Paint("pie", texels, [&, n](float u, float v) {
        const float radius = std::hypot(u, v);
        const float rim = 0.95f, ring = 0.9f, hub = 0.1f;
        // Which sector the texel lies in, counting from the one centred on `firstDegrees`.
        float turns = (std::atan2(-v, u) * 180 / std::numbers::pi_v<float> - firstDegrees) / stepDegrees + 0.5f;
        turns -= n * std::floor(turns / n);
        const auto sector = std::min(static_cast<size_t>(turns), colours.size() - 1);
        // Distance from the nearest border between two sectors, in -1..1 units.
        const float fromBorder = std::min(turns - std::floor(turns), std::ceil(turns) - turns) *
                                 std::fabs(stepDegrees) * std::numbers::pi_v<float> / 180 * radius;
        media::Color c = colours[sector];
        const float line = Edge(fromBorder - 0.006f, texels);  // thin white lines between the sectors
        // The rim outside the ring and the hub, where the lines meet.
        const float gold = 1 - Edge(radius - ring, texels) + Edge(radius - hub, texels);
        const auto mix = [](media::Color a, media::Color b, float t) {
            return media::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
        };
        c = mix(mix(c, palette::kWhite, line * (radius < ring ? 1.0f : 0.0f)), palette::kGold, gold);
        return media::Color32{Byte(c.r), Byte(c.g), Byte(c.b), Byte(Edge(radius - rim, texels))};
    });
}

std::shared_ptr<media::Sprite> Artwork::Tick() {
    static auto sprite = Shape("tick", kSmall, [](float u, float v) {
        const float d = std::min(SegmentDistance(u, v, -0.6f, 0.0f, -0.15f, 0.45f),
                                 SegmentDistance(u, v, -0.15f, 0.45f, 0.65f, -0.5f));
        return Edge(d - 0.14f, kSmall);
    });
    return sprite;
}

std::shared_ptr<media::Sprite> Artwork::Cross() {
    static auto sprite = Shape("cross", kSmall, [](float u, float v) {
        const float d = std::min(SegmentDistance(u, v, -0.55f, -0.55f, 0.55f, 0.55f),
                                 SegmentDistance(u, v, -0.55f, 0.55f, 0.55f, -0.55f));
        return Edge(d - 0.14f, kSmall);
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
            // A missing picture shortens both lists, so a position does not always equal the code
            // minus one; the texture's name still carries the code.
            continue;
        }
        texture->name = name;
        const engine::Rect whole{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
        // The sprite is created before the texture is moved into its list, because the local
        // pointer is empty afterwards. Both lists grow together, so equal positions belong to the
        // same picture.
        pictures->categorySpriteList.push_back(media::Sprite::Create(texture, whole));
        pictures->categoryTextureList.push_back(std::move(texture));
    }
    return pictures;
}

}  // namespace scenes
