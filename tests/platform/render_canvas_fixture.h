#pragma once
// A canvas of 200 × 400 units drawn offscreen on 200 × 400 pixels (one unit a pixel), with helpers
// to place images and read the drawn colour at a canvas point (y growing upwards).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/media/Color.h"
#include "platform/media/Sprite.h"
#include "platform/media/Texture.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/support/EngineFixture.h"

namespace testsupport {

inline constexpr media::Color32 kBlack{0, 0, 0, 255};
inline constexpr media::Color32 kWhite{255, 255, 255, 255};
inline constexpr media::Color32 kRed{255, 0, 0, 255};
inline constexpr media::Color32 kGreen{0, 255, 0, 255};
inline constexpr media::Color32 kBlue{0, 0, 255, 255};

inline std::string Describe(media::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// Colours equal within `tolerance` per channel (blending and filtering round).
inline ::testing::AssertionResult ColorNear(media::Color32 actual, media::Color32 expected, int tolerance = 3) {
    const bool near = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                      std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Describe(actual) << " instead of " << Describe(expected);
}

// A texture whose upper half (its first rows) is `upper` and lower half `lower`, or whose left half
// is `upper` and right half `lower` when `sideBySide`.
inline std::shared_ptr<media::Texture> TwoToneTexture(media::Color32 upper, media::Color32 lower,
                                                      bool sideBySide = false, int size = 8) {
    auto texture = std::make_shared<media::Texture>(size, size, "TwoTone");
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) texture->SetPixel(x, y, ((sideBySide ? x : y) < size / 2) ? upper : lower);
    return texture;
}

inline std::shared_ptr<media::Sprite> SpriteOf(std::shared_ptr<media::Texture> texture) {
    const engine::Rect whole{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    return media::Sprite::Create(std::move(texture), whole);
}

// A canvas laid out at 200 × 400 units.
inline engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    auto* object = engine::GameObject::Create(name);
    auto* canvas = object->AddComponent<ui::Canvas>();
    canvas->referenceResolution = {200, 400};
    canvas->sortingOrder = sortingOrder;
    return object;
}

// An object covering `area` (lower-left corner and size) of its parent, pivot at its centre.
inline engine::GameObject* MakeBox(const std::string& name, engine::GameObject* parent, engine::Rect area) {
    auto* object = engine::GameObject::Create(name, parent);
    object->rect.anchorMin = object->rect.anchorMax = {0, 0};
    object->rect.anchoredPosition = {area.x + area.width / 2, area.y + area.height / 2};
    object->rect.sizeDelta = {area.width, area.height};
    return object;
}

class RenderCanvasFixture : public EngineFixture {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 400;

    engine::GameObject* canvasObject = MakeCanvas("Canvas", 0);
    std::unique_ptr<render::OffscreenBackend> screen = render::OffscreenBackend::Create(kWidth, kHeight);
    std::shared_ptr<media::Texture> frame;

    // A plain image of `color` (no sprite) over `area`.
    ui::Image* MakeImage(const std::string& name, engine::Rect area, media::Color color = media::Color::white,
                         engine::GameObject* parent = nullptr) {
        auto* image = MakeBox(name, parent ? parent : canvasObject, area)->AddComponent<ui::Image>();
        image->color = color;
        return image;
    }

    void Draw() {
        ASSERT_TRUE(screen);
        screen->Draw();
        frame = screen->Capture();
        ASSERT_TRUE(frame);
    }
    // The drawn colour at a canvas point.
    media::Color32 At(float x, float y) const {
        return frame->GetPixel(static_cast<int>(x), static_cast<int>(kHeight - y));
    }
};

}  // namespace testsupport
