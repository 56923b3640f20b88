// A widget that refuses presses looks it: while it is enabled but not interactable (itself, or through a
// canvas group above it) its body is drawn faded by its disabled tint, its caption stays legible on the faded
// body, and the full look is back as soon as it takes presses again. A widget switched off for a moment (an
// answer while it types itself in) keeps its look.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Text.h"
#include "platform/ui/TtfFontMetrics.h"
#include "tests/platform/render_canvas_fixture.h"

namespace {

using testsupport::ColorNear;

constexpr media::Color kBackdrop{0.07f, 0.11f, 0.24f, 1};  // a dark screen
constexpr media::Color kBody{0.98f, 0.76f, 0.18f, 1};      // a light button, ink caption
constexpr media::Color kInk{0.12f, 0.14f, 0.2f, 1};
constexpr engine::Rect kButtonArea{20, 150, 160, 100};

media::Color FromBytes(media::Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1}; }

class RenderControlLook : public testsupport::RenderCanvasFixture {
protected:
    void SetUp() override {
        previous_ = ui::Fonts::SetMetrics(std::make_shared<ui::TtfFontMetrics>());
        MakeImage("Backdrop", {0, 0, kWidth, kHeight}, kBackdrop);
        group = testsupport::MakeBox("Group", canvasObject, {0, 0, kWidth, kHeight})->AddComponent<ui::CanvasGroup>();
        body = MakeImage("Button", kButtonArea, kBody, &group->gameObject());
        button = body->gameObject().AddComponent<ui::Button>();
        auto* caption = testsupport::MakeBox("Caption", &body->gameObject(), {0, 0, kButtonArea.width, kButtonArea.height})
                            ->AddComponent<ui::Text>();
        caption->text = "Spin";
        caption->fontSize = 40;
        caption->alignment = ui::TextAnchor::MiddleCenter;
        caption->color = kInk;
    }
    void TearDown() override { ui::Fonts::SetMetrics(previous_); }

    // The darkest pixel over the button: the caption's ink.
    media::Color32 CaptionInk() const {
        media::Color32 darkest{255, 255, 255, 255};
        for (float y = kButtonArea.y + 1; y < kButtonArea.yMax() - 1; ++y)
            for (float x = kButtonArea.x + 1; x < kButtonArea.xMax() - 1; ++x)
                if (const media::Color32 c = At(x, y); c.r + c.g + c.b < darkest.r + darkest.g + darkest.b) darkest = c;
        return darkest;
    }

    ui::CanvasGroup* group = nullptr;
    ui::Image* body = nullptr;
    ui::Button* button = nullptr;

private:
    std::shared_ptr<ui::FontMetrics> previous_;
};

TEST_F(RenderControlLook, ABodyFadesWhileItRefusesPressesAndItsCaptionStaysLegible) {
    const media::Color32 full = kBody.ToColor32();
    const media::Color fadedMix{(kBody.r + kBackdrop.r) / 2, (kBody.g + kBackdrop.g) / 2, (kBody.b + kBackdrop.b) / 2, 1};
    const media::Color32 faded = fadedMix.ToColor32();
    struct Case {
        const char* label;
        std::function<void()> change;
        bool looksRefusing;
    };
    const Case cases[] = {
        {"takes presses", [] {}, false},
        {"not interactable", [&] { button->interactable = false; }, true},
        {"interactable again", [&] { button->interactable = true; }, false},
        {"behind a group that refuses presses", [&] { group->interactable = false; }, true},
        {"the group lets presses through again", [&] { group->interactable = true; }, false},
        {"switched off for a moment", [&] { button->SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        c.change();
        Draw();
        const media::Color32 at = At(kButtonArea.x + 4, kButtonArea.y + 4);
        EXPECT_TRUE(ColorNear(at, c.looksRefusing ? faded : full)) << c.label;
        const float contrast = media::ContrastRatio(FromBytes(CaptionInk()), FromBytes(at));
        EXPECT_GE(contrast, 3.0f) << c.label << ": the caption no longer reads on its body";
    }
}

}  // namespace
