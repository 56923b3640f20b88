// Sprites with borders drawn nine-sliced: corners keep their size whatever the rectangle, edges and middle
// stretch, and a rectangle smaller than the borders shrinks them alike.
#include "tests/platform/render_canvas_fixture.h"

namespace {

using testsupport::kBlue;
using testsupport::kGreen;
using testsupport::kRed;
using testsupport::kWhite;

// 12 × 12 texels: red 4-texel corners, green edges, a blue middle.
std::shared_ptr<media::Sprite> FramedSprite() {
    auto texture = std::make_shared<media::Texture>(12, 12, "Framed");
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool edgeX = x < 4 || x >= 8, edgeY = y < 4 || y >= 8;
            texture->SetPixel(x, y, edgeX && edgeY ? kRed : edgeX || edgeY ? kGreen : kBlue);
        }
    auto sprite = media::Sprite::Create(texture, {0, 0, 12, 12});
    EXPECT_TRUE(sprite->SetBorder({4, 4, 4, 4}));
    return sprite;
}

class NineSlice : public testsupport::RenderCanvasFixture {};

TEST_F(NineSlice, CornersKeepTheirSizeAndTheRestStretches) {
    auto* image = MakeImage("Panel", {20, 100, 160, 60});
    image->sprite = FramedSprite();
    Draw();
    const struct {
        engine::Vec2 at;
        media::Color32 expected;
    } probes[] = {
        {{22, 102}, kRed},   {{177, 157}, kRed},  // corners: 4 units from each end
        {{30, 102}, kGreen}, {{100, 158}, kGreen}, {{22, 130}, kGreen},  // edges
        {{100, 130}, kBlue}, {{27, 130}, kBlue},                         // the middle starts 4 units in
        {{10, 130}, testsupport::kBlack},
    };
    for (const auto& probe : probes)
        EXPECT_TRUE(testsupport::ColorNear(At(probe.at.x, probe.at.y), probe.expected)) << probe.at.x << ", " << probe.at.y;
}

TEST_F(NineSlice, ARectangleSmallerThanTheBordersShrinksThemAlike) {
    auto* image = MakeImage("Thin", {20, 100, 100, 4});
    image->sprite = FramedSprite();
    Draw();
    // Height 4 of 8 border units: corners become 2 × 2, and nothing of the middle shows.
    EXPECT_TRUE(testsupport::ColorNear(At(20.5f, 101.5f), kRed));
    EXPECT_TRUE(testsupport::ColorNear(At(23, 101.5f), kGreen));
    EXPECT_TRUE(testsupport::ColorNear(At(119.5f, 102.5f), kRed));
}

TEST(SpriteBorder, EdgesMustFitTheRectangle) {
    engine::LogCapture log;
    auto sprite = testsupport::SpriteOf(testsupport::TwoToneTexture(kWhite, kWhite));
    const struct {
        media::SpriteBorder edges;
        bool accepted;
    } cases[] = {
        {{2, 2, 2, 2}, true}, {{4, 0, 4, 0}, true}, {{5, 0, 4, 0}, false}, {{0, -1, 0, 0}, false}, {{0, 6, 0, 3}, false},
    };
    for (const auto& c : cases) {
        sprite->border = {};
        EXPECT_EQ(sprite->SetBorder(c.edges), c.accepted) << c.edges.left << " " << c.edges.bottom;
        EXPECT_EQ(sprite->border.Any(), c.accepted);
    }
    EXPECT_TRUE(log.Contains("do not fit"));
}

}  // namespace
