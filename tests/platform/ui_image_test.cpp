// Where an image draws its sprite: aspect kept or not, and the part a linear fill shows.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/media/Sprite.h"
#include "platform/media/Texture.h"
#include "platform/ui/Image.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Rect;

// Checks the rectangles an image works out: where DrawRect puts the sprite, which part FilledRect
// leaves visible, and the size SetNativeSize writes to the object. Every test gets a new fixture
// and so a new image, and settings made in one test do not reach the next.
class UiImage : public testsupport::EngineFixture {
protected:
    ui::Image* image = engine::GameObject::Create("Image")->AddComponent<ui::Image>();
};

TEST_F(UiImage, PreserveAspectFitsTheSpriteCentred) {
    auto texture = std::make_shared<media::Texture>(200, 100);
    image->sprite = media::Sprite::Create(texture, {0, 0, 200, 100});  // twice as wide as tall
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->DrawRect({0, 0, 100, 100}), (Rect{0, 0, 100, 100}));
    image->preserveAspect = true;
    // The sprite is 2:1, so here the width limits it: 100 wide gives 50 high, and the spare 50 is
    // split into 25 below and 25 above. In the 400 x 100 area the height limits it: 200 wide, with
    // 100 left on each side.
    EXPECT_EQ(image->DrawRect({0, 0, 100, 100}), (Rect{0, 25, 100, 50}));
    EXPECT_EQ(image->DrawRect({0, 0, 400, 100}), (Rect{100, 0, 200, 100}));
}

TEST_F(UiImage, LinearFillShowsTheShareFromItsOrigin) {
    struct Case {
        ui::FillMethod method;
        ui::FillOrigin origin;
        float amount;
        Rect shown;
    };
    const Rect full{10, 20, 100, 50};
    // Left keeps x and shows 0.25 of 100, while Right starts at 10 + 100 - 25 = 85. Since y grows
    // upwards, Bottom keeps y at 20 and Top starts at 20 + 50 - 25 = 45. An amount of 1.5 counts
    // as full, and a radial fill leaves the rectangle uncut.
    const Case cases[] = {
        {ui::FillMethod::Horizontal, ui::FillOrigin::Left, 0.25f, {10, 20, 25, 50}},
        {ui::FillMethod::Horizontal, ui::FillOrigin::Right, 0.25f, {85, 20, 25, 50}},
        {ui::FillMethod::Vertical, ui::FillOrigin::Bottom, 0.5f, {10, 20, 100, 25}},
        {ui::FillMethod::Vertical, ui::FillOrigin::Top, 0.5f, {10, 45, 100, 25}},
        {ui::FillMethod::Horizontal, ui::FillOrigin::Left, 1.5f, full},
        {ui::FillMethod::Radial360, ui::FillOrigin::Top, 0.3f, full},
    };
    for (const auto& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        EXPECT_EQ(image->FilledRect(full), c.shown) << static_cast<int>(c.method) << "/" << static_cast<int>(c.origin);
    }
}

}  // namespace

namespace {

TEST_F(UiImage, NativeSizeIsTheSpritesRectangleAtTheCanvasScale) {
    image->gameObject().rect.anchorMin = {0, 0};
    image->gameObject().rect.anchorMax = {1, 1};
    image->SetNativeSize();  // no sprite: nothing changes
    EXPECT_EQ(image->gameObject().rect.sizeDelta, (engine::Vec2{100, 100}));
    auto texture = std::make_shared<media::Texture>(300, 120);
    // The size comes from the sprite's 150 x 120 rectangle, not from the 300 x 120 texture; the
    // final 50 doubles it to 300 x 240.
    image->sprite = media::Sprite::Create(texture, {0, 0, 150, 120}, {0.5f, 0.5f}, 50);
    image->SetNativeSize();
    EXPECT_EQ(image->gameObject().rect.sizeDelta, (engine::Vec2{300, 240}));
    // The anchors were set apart above; the call brings them together so that sizeDelta alone
    // gives the size.
    EXPECT_EQ(image->gameObject().rect.anchorMax, image->gameObject().rect.anchorMin);
}

}  // namespace
