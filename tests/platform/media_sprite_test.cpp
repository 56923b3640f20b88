/*
 * Checks the values Sprite::Create fills in and the arguments it refuses. A refusal gives null and
 * a log line that states the reason.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/LogCapture.h"
#include "platform/media/Sprite.h"

namespace media {
namespace {

// Width and height differ, so a check that mixed them up would be noticed.
std::shared_ptr<Texture> MakeTexture() { return std::make_shared<Texture>(64, 32, "atlas"); }

TEST(MediaSprite, DefaultsToCentrePivotAndHundredPixelsPerUnit) {
    auto texture = MakeTexture();
    auto sprite = Sprite::Create(texture, {0, 0, 64, 32});
    ASSERT_NE(sprite, nullptr);
    // The sprite shares the caller's texture and does not copy it.
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 64, 32}));
    EXPECT_EQ(sprite->pivot, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 100.0f);
}

TEST(MediaSprite, KeepsAGivenPivotAndScale) {
    // The rectangle ends at 8 + 24 = 32, exactly on the bottom edge, which still fits.
    auto sprite = Sprite::Create(MakeTexture(), {16, 8, 16, 24}, {0, 1}, 32);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect, (engine::Rect{16, 8, 16, 24}));
    EXPECT_EQ(sprite->pivot, (engine::Vec2{0, 1}));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 32.0f);
}

TEST(MediaSprite, RefusesARectangleThatDoesNotFitTheTexture) {
    const float nan = std::nanf("");
    struct Case {
        const char* what;
        engine::Rect rect;
    };
    // The edge cases miss by one pixel: 60 + 5 = 65 against a width of 64, and 30 + 3 = 33 against
    // a height of 32. Comparisons with NaN are false, so a test that merely looks for values out
    // of range would let it in.
    for (const Case& c : {Case{"left of the texture", {-1, 0, 8, 8}},
                          Case{"above the texture", {0, -1, 8, 8}},
                          Case{"past the right edge", {60, 0, 5, 8}},
                          Case{"past the bottom edge", {0, 30, 8, 3}},
                          Case{"zero width", {0, 0, 0, 8}},
                          Case{"negative height", {8, 8, 8, -4}},
                          Case{"not a number", {nan, 0, 8, 8}}}) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        EXPECT_EQ(Sprite::Create(MakeTexture(), c.rect), nullptr);
        EXPECT_TRUE(log.Contains("does not fit inside texture 'atlas' of 64x32"));
    }
}

TEST(MediaSprite, RefusesAMissingTextureOrANonPositiveScale) {
    engine::LogCapture log;
    EXPECT_EQ(Sprite::Create(nullptr, {0, 0, 1, 1}), nullptr);
    EXPECT_TRUE(log.Contains("no texture"));
    // Zero is refused along with negative scales.
    EXPECT_EQ(Sprite::Create(MakeTexture(), {0, 0, 8, 8}, {0.5f, 0.5f}, 0), nullptr);
    EXPECT_TRUE(log.Contains("pixelsPerUnit must be positive"));
}

}  // namespace
}  // namespace media
