/*
 * Checks the way between encoded pictures and Texture in both directions, and the inputs that are
 * refused. The pictures are made in memory: PNGs by EncodePng, the JPEG by stb's writer. A refusal
 * gives a null texture or an empty byte vector together with a log line, and the tests look for
 * the text of that line so that an input cannot pass by failing for another reason.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <cstdlib>

#include "platform/engine/LogCapture.h"
#include "platform/media/ImageCodec.h"

namespace media {
namespace {

std::vector<uint8_t> PngOfSize(int width, int height) { return EncodePng(Texture(width, height)); }

// A 16x16 JPEG, red on its top half and blue on its bottom half (each half whole 8x8 blocks).
std::vector<uint8_t> RedOverBlueJpeg() {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) rgb.insert(rgb.end(), {uint8_t(y < 8 ? 220 : 0), 0, uint8_t(y < 8 ? 0 : 220)});
    std::vector<uint8_t> jpeg;
    // The writer may hand over its output in several pieces, so each is appended. The lambda
    // captures nothing because it must convert to a C function pointer; the vector travels through
    // context.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    stbi_write_jpg_to_func(append, &jpeg, 16, 16, 3, rgb.data(), 95);
    return jpeg;
}

// JPEG is lossy, so colours may differ by up to 12. Alpha is compared exactly, since the format
// has none and the decoder must fill it in.
void ExpectNear(Color32 actual, Color32 expected) {
    constexpr int tolerance = 12;
    EXPECT_LE(std::abs(actual.r - expected.r), tolerance);
    EXPECT_LE(std::abs(actual.g - expected.g), tolerance);
    EXPECT_LE(std::abs(actual.b - expected.b), tolerance);
    EXPECT_EQ(actual.a, expected.a);
}

TEST(MediaImageCodec, PngRoundTripKeepsEveryTexelInOrder) {
    Texture source(3, 2);
    // The alphas differ, and the third texel has colour under alpha 0, so dropping alpha or
    // clearing invisible colour would show.
    const Color32 texels[] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0},
                              {10, 20, 30, 40}, {250, 240, 230, 220}, {7, 0, 7, 1}};
    // Index 4 goes to x 1, y 1: the list runs along the rows.
    for (int i = 0; i < 6; ++i) source.SetPixel(i % 3, i / 3, texels[i]);

    auto png = EncodePng(source);
    ASSERT_FALSE(png.empty());
    auto decoded = DecodeImage(png, "round-trip");
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->name, "round-trip");
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    EXPECT_EQ(decoded->pixels, source.pixels);
}

TEST(MediaImageCodec, DecodesJpegToOpaqueTexelsTopRowFirst) {
    auto decoded = DecodeImage(RedOverBlueJpeg(), "photo");
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width, 16);
    EXPECT_EQ(decoded->height, 16);
    // Both points lie well away from row 8, where the colours meet.
    ExpectNear(decoded->GetPixel(4, 2), {220, 0, 0, 255});
    ExpectNear(decoded->GetPixel(12, 13), {0, 0, 220, 255});
}

TEST(MediaImageCodec, RefusesBytesThatAreNotAWholePicture) {
    const auto png = PngOfSize(8, 8);
    auto truncated = png;
    // Half the file still has a readable header, so this case gets as far as the pixel data.
    truncated.resize(png.size() / 2);
    auto zeroWidth = png;
    // The width starts after the 8 signature bytes, the 4-byte chunk length and the 4-byte chunk
    // type: offset 16.
    std::fill_n(zeroWidth.begin() + 16, 4, 0);  // IHDR width field
    const std::vector<uint8_t> pngSignatureThenJunk{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3, 4};
    const std::vector<uint8_t> gif{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* logged;
    };
    for (const Case& c : {Case{"empty", {}, "no bytes"},
                          Case{"text", {'h', 'e', 'l', 'l', 'o'}, "not a PNG or JPEG"},
                          Case{"another format", gif, "not a PNG or JPEG"},
                          Case{"junk after a PNG signature", pngSignatureThenJunk, "unreadable header"},
                          Case{"zero width", zeroWidth, "picture 'bad' refused"},
                          Case{"truncated PNG", truncated, "corrupt data"}}) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        EXPECT_EQ(DecodeImage(c.bytes, "bad"), nullptr);
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

TEST(MediaImageCodec, RefusesPicturesLargerThanTheCapOnEitherSide) {
    struct Case {
        int width, height;
        bool accepted;
    };
    // The cap applies to a side, not the area: 20x4 has 80 texels and is refused, while 16x16 has
    // 256 and passes with both sides exactly at the cap.
    for (Case c : {Case{20, 4, false}, Case{4, 20, false}, Case{16, 16, true}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::LogCapture log;
        auto decoded = DecodeImage(PngOfSize(c.width, c.height), "big", 16);
        EXPECT_EQ(decoded != nullptr, c.accepted);
        EXPECT_EQ(log.Contains("is larger than 16"), !c.accepted);
    }
}

TEST(MediaImageCodec, EncodeRefusesATextureWhosePixelsDoNotMatchItsSize) {
    engine::LogCapture log;
    Texture empty(0, 0, "empty");
    EXPECT_TRUE(EncodePng(empty).empty());
    EXPECT_TRUE(log.Contains("'empty' has no texels"));

    Texture shortBuffer(4, 4, "short");
    // A 4x4 texture needs 64 bytes; encoding from 10 would read past the end of the buffer.
    shortBuffer.pixels.resize(10);
    EXPECT_TRUE(EncodePng(shortBuffer).empty());
    EXPECT_TRUE(log.Contains("'short' holds 10 bytes"));
}

}  // namespace
}  // namespace media
