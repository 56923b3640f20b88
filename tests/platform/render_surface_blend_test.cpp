// Blended solid fills done on the offscreen surface's own pixels give SDL's blended fill within one step
// per channel: at low and high alphas, on the whole pixels SDL makes of fractional rectangles, inside
// viewports and clip rectangles, in order with the copies drawn before and after, and in a whole frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/SurfaceBlend.h"
#include "tests/platform/render_canvas_fixture.h"

namespace {

// The target's pixels as ARGB8888, top row first.
std::vector<uint32_t> ReadPixels(SDL_Renderer* target) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(target, &width, &height);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    // The pitch is the length of one row in bytes, four per ARGB8888 pixel, so the rows lie in the
    // vector without gaps.
    EXPECT_EQ(SDL_RenderReadPixels(target, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4), 0)
        << SDL_GetError();
    return pixels;
}

// Every channel of every pixel within one step of SDL's.
::testing::AssertionResult PixelsNear(const std::vector<uint32_t>& ours, const std::vector<uint32_t>& sdl, int width) {
    // The loop below indexes both vectors by the size of the first, so unequal sizes have to be
    // turned away before it.
    if (ours.size() != sdl.size()) return ::testing::AssertionFailure() << "frames of different sizes";
    size_t differing = 0;
    std::ostringstream first;
    for (size_t i = 0; i < ours.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            // The shift binds tighter than the mask, so this picks one byte of the pixel. Both
            // bytes become int before the subtraction; unsigned values would wrap when ours is the
            // smaller, and a difference of one step would look huge.
            if (std::abs(static_cast<int>(ours[i] >> shift & 0xFF) - static_cast<int>(sdl[i] >> shift & 0xFF)) > 1) {
                // Only the first differing pixel is described, the others are just counted, which
                // keeps the failure message short even when a whole frame is wrong.
                if (differing++ == 0)
                    first << std::hex << "0x" << ours[i] << " instead of 0x" << sdl[i] << std::dec << " at ("
                          << i % width << ", " << i / width << ")";
                // One bad channel is enough: leaving the channel loop here makes the count one of
                // pixels and not of channels.
                break;
            }
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, first " << first.str();
}

// A software renderer on an ARGB8888 surface of its own, like the offscreen backend's.
class SoftwareScreen {
public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    SoftwareScreen()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
          target_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
    // The renderer draws into the surface, so it goes first. Either pointer may be null when
    // creation failed; tests check target() before drawing.
    ~SoftwareScreen() {
        if (target_) SDL_DestroyRenderer(target_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    // The class owns two raw SDL pointers, and a copy would free both a second time.
    SoftwareScreen(const SoftwareScreen&) = delete;
    SoftwareScreen& operator=(const SoftwareScreen&) = delete;

    SDL_Surface* surface() const { return surface_; }
    SDL_Renderer* target() const { return target_; }

    // Copies `pixels` (ARGB8888, `width` × `height`) over `where`, blended or not.
    void Copy(const std::vector<uint32_t>& pixels, int width, int height, const SDL_Rect& where, bool blend) const {
        SDL_Texture* texture =
            SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        // A fatal assertion returns from this method only. The calling test goes on, with the
        // failure recorded and this copy missing.
        ASSERT_TRUE(texture) << SDL_GetError();
        SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
        // Without blending the texels replace what is there, alpha included; with it they mix by
        // their own alpha.
        SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderCopy(target_, texture, nullptr, &where);
        SDL_DestroyTexture(texture);
    }

private:
    // The order of these two matters: members are initialised as declared, and the renderer's
    // initialiser reads the surface.
    SDL_Surface* surface_;
    SDL_Renderer* target_;
};

// Every channel, alpha included, runs through its whole range, so each blend meets many values below.
std::vector<uint32_t> Pattern(int width, int height, uint32_t seed) {
    // Unsigned multiplication wraps modulo 2 to the 32nd, and an odd factor maps different inputs
    // to different pixels. The values are the same on each run, so both screens of a case get
    // identical pictures; another seed gives another picture.
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back((static_cast<uint32_t>(x * 73 + y * 151) + seed) * 2654435761u);
    return pixels;
}

// One fill and the renderer state it is done under. An empty viewport or clip leaves the
// renderer's default in place. The rectangle and the clip are both relative to the viewport, as
// SDL takes them.
struct FillCase {
    const char* label;
    SDL_FRect rect;
    SDL_Color color;
    std::optional<SDL_Rect> viewport;
    std::optional<SDL_Rect> clip;
    bool copyAfter;  // a picture copied over part of the fill afterwards
};

TEST(SurfaceBlend, FillsAsSdlDoesOverEarlierCopies) {
    const SDL_FRect whole{0, 0, SoftwareScreen::kWidth, SoftwareScreen::kHeight};
    // In the case with viewport and clip, the clip at (-4, 10) sized 20 × 40 moves by the
    // viewport's (6, 5) to columns 2 to 21 and rows 15 to 54. Cut by the viewport, columns 6 to 21
    // and rows 15 to 34 are left to fill.
    const FillCase cases[] = {
        {"alpha 1 white", whole, {255, 255, 255, 1}, {}, {}, false},
        {"alpha 15 white", whole, {255, 255, 255, 15}, {}, {}, false},
        {"alpha 128 colour", whole, {200, 40, 120, 128}, {}, {}, false},
        {"alpha 254 black", whole, {0, 0, 0, 254}, {}, {}, false},
        {"alpha 254 colour", whole, {13, 250, 77, 254}, {}, {}, false},
        {"part", {5, 7, 20, 11}, {90, 180, 30, 128}, {}, {}, false},
        {"fractional edges", {3.7f, 2.2f, 10.9f, 5.5f}, {255, 0, 0, 128}, {}, {}, false},
        {"thinner than a pixel", {10.5f, 20.6f, 0.4f, 0.3f}, {0, 0, 255, 200}, {}, {}, false},
        {"fractionally left of and past the edges", {-0.7f, 40.3f, 70.2f, 30.0f}, {0, 255, 0, 100}, {}, {}, false},
        {"off the surface", {-30, -20, 10, 10}, {255, 255, 0, 128}, {}, {}, false},
        {"clipped", {2.5f, 3.5f, 40, 30}, {255, 128, 0, 128}, {}, SDL_Rect{8, 6, 20, 15}, false},
        {"clip apart from the fill", {0, 0, 10, 10}, {255, 128, 0, 128}, {}, SDL_Rect{30, 30, 10, 10}, false},
        {"inside a viewport", {-3.2f, 4.6f, 50, 50}, {60, 0, 255, 64}, SDL_Rect{6, 5, 40, 30}, {}, false},
        {"viewport and clip", {0, 0, 64, 48}, {60, 200, 255, 64}, SDL_Rect{6, 5, 40, 30}, SDL_Rect{-4, 10, 20, 40},
         false},
        {"under a later copy", {4.5f, 4.5f, 40, 30}, {255, 255, 255, 15}, {}, {}, true},
    };
    const auto backdrop = Pattern(SoftwareScreen::kWidth, SoftwareScreen::kHeight, 0);
    const auto picture = Pattern(16, 12, 12345);
    for (const auto& c : cases) {
        // Fresh screens for each case keep a viewport, a clip or pixels of one case from reaching
        // the next.
        SoftwareScreen sdl, ours;
        ASSERT_TRUE(sdl.target() && ours.target()) << SDL_GetError();
        for (const SoftwareScreen* screen : {&sdl, &ours}) {
            // Opaque and see-through texels below, queued before the fill.
            screen->Copy(backdrop, SoftwareScreen::kWidth, SoftwareScreen::kHeight,
                         {0, 0, SoftwareScreen::kWidth, SoftwareScreen::kHeight}, false);
            // The 16 × 12 picture is enlarged three times and blended, so the fill meets results
            // of earlier blending as well as plain copied texels.
            screen->Copy(picture, 16, 12, {6, 4, 48, 36}, true);
            if (c.viewport) SDL_RenderSetViewport(screen->target(), &*c.viewport);
            if (c.clip) SDL_RenderSetClipRect(screen->target(), &*c.clip);
        }
        // SDL's renderer starts out without blending and would write the colour as it is. Only the
        // reference screen needs this state, since our fill gets its colour as an argument.
        SDL_SetRenderDrawBlendMode(sdl.target(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl.target(), c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(sdl.target(), &c.rect);
        // True means the fill has been dealt with and SDL need not do it. That holds also where no
        // pixel is touched, as for the rectangle off the surface or the clip apart from it.
        EXPECT_TRUE(render::BlendFillOnSurface(ours.target(), ours.surface(), c.rect, c.color)) << c.label;
        // Our fill writes to the surface directly while copies go through the renderer, so a copy
        // made afterwards shows whether the order is kept: it has to lie over the fill.
        if (c.copyAfter)
            for (const SoftwareScreen* screen : {&sdl, &ours}) screen->Copy(picture, 16, 12, {20, 10, 32, 24}, true);
        EXPECT_TRUE(PixelsNear(ReadPixels(ours.target()), ReadPixels(sdl.target()), SoftwareScreen::kWidth)) << c.label;
    }
}

TEST(SurfaceBlend, LeavesToSdlWhatItCannotDoTheSameWay) {
    SoftwareScreen screen;
    ASSERT_TRUE(screen.target()) << SDL_GetError();
    const SDL_FRect rect{0, 0, 8, 8};
    const SDL_Color color{255, 255, 255, 128};

    // The surface and its format are fine here; the scale alone is the reason to decline.
    SDL_RenderSetScale(screen.target(), 2, 2);
    EXPECT_FALSE(render::BlendFillOnSurface(screen.target(), screen.surface(), rect, color)) << "scaled";
    // The scale goes back to one so that the final read-back sees the screen in its ordinary
    // state.
    SDL_RenderSetScale(screen.target(), 1, 1);

    // This format also has 32 bits per pixel but swaps red and blue, so checking the pixel size
    // alone would not be enough to tell it apart.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_TRUE(rgb);
    SDL_Renderer* rgbTarget = SDL_CreateSoftwareRenderer(rgb);
    EXPECT_FALSE(render::BlendFillOnSurface(rgbTarget, rgb, rect, color)) << "another pixel format";
    SDL_DestroyRenderer(rgbTarget);
    SDL_FreeSurface(rgb);

    // SDL hands out new surfaces filled with zeros, so a frame of zeros shows that declining left
    // the pixels alone, with no half-done fill for SDL to draw over.
    EXPECT_EQ(ReadPixels(screen.target()), std::vector<uint32_t>(SoftwareScreen::kWidth * SoftwareScreen::kHeight, 0))
        << "nothing drawn where it declined";
}

// The offscreen backend's frame against the same canvases drawn with every fill left to SDL.
class SurfaceBlendFrame : public testsupport::RenderCanvasFixture {
protected:
    // Declared before the renderer that draws into it: it is created first and, as members go in
    // reverse order, freed last.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> sdlSurface{
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface};
    render::Renderer sdl{SDL_CreateSoftwareRenderer(sdlSurface.get())};  // given no surface: SDL fills
};

TEST_F(SurfaceBlendFrame, OffscreenFrameMatchesSdlsFills) {
    using testsupport::kGreen;
    using testsupport::kRed;
    using testsupport::kWhite;
    // The scene mixes plain fills with sprites above and below them. The faint ones repeat the
    // table's extremes: 0.06 of 255 is about 15, 0.996 about 254, and 1/255 exactly one step.
    MakeImage("Backdrop", {0, 0, 200, 400}, {0.1f, 0.2f, 0.3f, 1});
    auto* picture = MakeImage("Picture", {20, 40, 120, 200});
    picture->sprite = testsupport::SpriteOf(testsupport::TwoToneTexture(kRed, {0, 0, 255, 128}));
    MakeImage("Veil", {0, 0, 200, 400}, {1, 1, 1, 0.06f});
    auto* panel = MakeImage("Panel", {10.3f, 20.6f, 150.5f, 90.2f}, {0, 0, 0, 0.5f});
    auto* badge = MakeImage("Badge", {5.5f, 5.5f, 40, 40}, media::Color::white, &panel->gameObject());
    badge->sprite = testsupport::SpriteOf(testsupport::TwoToneTexture(kGreen, kWhite, true));
    MakeImage("Glow", {30.7f, 250.2f, 100.1f, 60.9f}, {1, 0.5f, 0, 0.996f});
    auto* turned = MakeImage("Turned", {60, 300, 60, 40}, {0, 0, 1, 0.5f});
    // Turned by 30 degrees, this image no longer covers an upright rectangle, so it cannot be
    // drawn as a plain rectangle fill.
    turned->gameObject().rect.localEulerAngles.z = 30;
    MakeImage("Dim", {100, 200, 100, 200}, {0, 0, 0, 1.0f / 255});

    ASSERT_TRUE(screen && sdlSurface);
    // Both renderers draw the same live scene with no engine frame between them, so a difference
    // can come only from the drawing.
    screen->Draw();
    sdl.DrawFrame();
    EXPECT_TRUE(PixelsNear(ReadPixels(screen->renderer().target()), ReadPixels(sdl.target()), kWidth));
}

}  // namespace
