/*
 * Checks the conversion of float colours to bytes, and how Texture lays out, reads, writes and
 * copies its texels. Layout is checked on the raw pixels vector and through GetPixel, so an error
 * made alike in reading and writing cannot hide.
 */
#include <gtest/gtest.h>

#include "platform/media/Texture.h"

namespace media {
namespace {

TEST(MediaColor, ToColor32ClampsAndRounds) {
    struct Case {
        float value;
        uint8_t expected;
    };
    // Rounding is to the nearest byte: 0.5 * 255 = 127.5 gives 128, where cutting off would give
    // 127. Values outside 0 to 1 are clamped first.
    for (Case c : {Case{0.0f, 0}, Case{1.0f, 255}, Case{0.5f, 128}, Case{0.2f, 51}, Case{-1.0f, 0}, Case{2.0f, 255}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ((Color{c.value, c.value, c.value, c.value}.ToColor32()),
                  (Color32{c.expected, c.expected, c.expected, c.expected}));
    }
    EXPECT_EQ(Color::white.ToColor32(), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(Color::black.ToColor32(), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(Color::clear.ToColor32(), (Color32{0, 0, 0, 0}));
}

TEST(MediaTexture, StartsClearAndStoresTexelsRowMajorTopRowFirst) {
    Texture texture(3, 2, "grid");
    ASSERT_EQ(texture.pixels.size(), 3u * 2u * 4u);
    EXPECT_EQ(texture.GetPixel(2, 1), (Color32{0, 0, 0, 0}));

    texture.SetPixel(1, 0, {10, 20, 30, 40});
    texture.SetPixel(0, 1, {50, 60, 70, 80});
    // A texel starts at (y * 3 + x) * 4, so (1, 0) is at byte 4 and (0, 1) at byte 12.
    const std::vector<uint8_t> expected{0,  0,  0,  0,  10, 20, 30, 40, 0, 0, 0, 0,
                                        50, 60, 70, 80, 0,  0,  0,  0,  0, 0, 0, 0};
    EXPECT_EQ(texture.pixels, expected);
    EXPECT_EQ(texture.GetPixel(1, 0), (Color32{10, 20, 30, 40}));
    EXPECT_EQ(texture.GetPixel(0, 1), (Color32{50, 60, 70, 80}));
}

TEST(MediaTexture, ReadsOutsideTakeTheEdgeAndWritesOutsideAreIgnored) {
    Texture texture(2, 2);
    texture.SetPixel(0, 0, {1, 1, 1, 1});
    texture.SetPixel(1, 1, {2, 2, 2, 2});
    // The coordinates are clamped separately: (-5, -1) reads (0, 0), and (9, 7) reads (1, 1).
    EXPECT_EQ(texture.GetPixel(-5, -1), (Color32{1, 1, 1, 1}));
    EXPECT_EQ(texture.GetPixel(9, 7), (Color32{2, 2, 2, 2}));

    const auto before = texture.pixels;
    // An unchecked write to (2, 0) would stay inside the buffer but land on texel (0, 1), so the
    // whole buffer is compared.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) texture.SetPixel(x, y, {9, 9, 9, 9});
    EXPECT_EQ(texture.pixels, before);
}

TEST(MediaTexture, CopyIsIndependentOfTheSource) {
    Texture source(2, 1, "flag");
    source.SetPixel(0, 0, {200, 0, 0, 255});
    auto copy = CopyTexture(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "flag");
    EXPECT_EQ(copy->width, 2);
    EXPECT_EQ(copy->height, 1);
    EXPECT_EQ(copy->pixels, source.pixels);

    // Changing the copy must leave the source alone, which a shared buffer would not.
    copy->SetPixel(0, 0, {0, 0, 200, 255});
    EXPECT_EQ(source.GetPixel(0, 0), (Color32{200, 0, 0, 255}));
}

}  // namespace
}  // namespace media
