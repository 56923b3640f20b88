// Frames read back from the offscreen surface and written as PNG screenshots.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "platform/io/Files.h"
#include "platform/media/ImageCodec.h"
#include "platform/render/OffscreenBackend.h"
#include "tests/platform/render_canvas_fixture.h"
#include "tests/support/TempFolders.h"

namespace {

using testsupport::ColorNear;

class RenderScreenshot : public testsupport::RenderCanvasFixture {
protected:
    io::TempDir folder{"render-screenshot"};
};

TEST_F(RenderScreenshot, PngHoldsTheFramePixelForPixel) {
    MakeImage("Red", {0, 0, 100, 200}, {1, 0, 0, 1});
    MakeImage("HalfGreen", {50, 100, 100, 200}, {0, 1, 0, 0.5f});
    Draw();
    ASSERT_TRUE(screen->WriteScreenshot(folder / "shots" / "frame.png"));

    const auto bytes = io::Files::ReadAll(folder / "shots" / "frame.png");
    ASSERT_TRUE(bytes);
    // The file comes back as characters, while the decoder takes unsigned bytes, so the same
    // memory is viewed as such without a copy.
    const auto decoded = media::DecodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, kWidth);
    EXPECT_EQ(decoded->height, kHeight);
    EXPECT_EQ(decoded->pixels, frame->pixels);
    // Pixel row 250 of 400 is canvas y 150, where red (y 0 to 200) and green (y 100 to 300)
    // overlap; half of 255 rounds to 128 in both channels.
    EXPECT_TRUE(ColorNear(decoded->GetPixel(75, 250), {128, 128, 0, 255}));  // half green over red
}

TEST_F(RenderScreenshot, UnwritablePathFailsWithAnErrorLine) {
    // A plain file stands where the screenshot's path needs a folder, so the write must fail
    // whatever rights the user running the test has.
    ASSERT_TRUE(io::Files::WriteAll(folder / "file", "not a folder"));
    Draw();
    EXPECT_FALSE(screen->WriteScreenshot(folder / "file" / "frame.png"));
    EXPECT_TRUE(log.Contains("Render: cannot write the screenshot"));
}

TEST_F(RenderScreenshot, DrawOffscreenGivesTheCurrentScene) {
    MakeImage("Blue", {0, 0, 200, 200}, {0, 0, 1, 1});
    // The picture has a size of its own, independent of the fixture's screen. At twice the scale
    // the 200 unit square covers columns 0 to 400 and rows 400 to 800, so row 700 is blue and row
    // 100 is background.
    const auto picture = render::DrawOffscreen(kWidth * 2, kHeight * 2);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, kWidth * 2);
    EXPECT_TRUE(ColorNear(picture->GetPixel(200, 700), testsupport::kBlue));  // lower half, canvas scaled twice
    EXPECT_TRUE(ColorNear(picture->GetPixel(200, 100), testsupport::kBlack));
}

TEST_F(RenderScreenshot, ImpossibleSurfaceIsRefused) {
    EXPECT_EQ(render::OffscreenBackend::Create(0, 100), nullptr);
    EXPECT_TRUE(log.Contains("Render: no offscreen surface"));
}

}  // namespace
