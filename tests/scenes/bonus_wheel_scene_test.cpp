// The bonus wheel as the player sees it, drawn offscreen: at every end angle the segment text under the
// pointer is the one paid, on one sector colour; and the spin control takes no tap, and looks it, while the
// player form covers the wheel.
#include <gtest/gtest.h>

#include <set>

#include "platform/render/OffscreenBackend.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "quiz/FortuneWheelManager.h"
#include "quiz/Registration.h"
#include "scenes/BonusWheelScreen.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PictureEdges.h"
#include "tests/support/TempFolders.h"

namespace {

class BonusWheelScene : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        auto* canvas = engine::GameObject::Create("MainCanvas");
        canvas->AddComponent<ui::Canvas>();
        events = canvas->AddComponent<ui::EventSystem>();
        screen = scenes::BuildBonusWheel(*canvas);
        screen.panel->SetActive(true);
        Frame();
    }
    engine::GameObject& Child(const std::string& path) { return *screen.panel->FindChild(path); }
    void SendForm() {
        for (const char* field : {"PlayerForm/Name", "PlayerForm/Email", "PlayerForm/Mobile"}) {
            ASSERT_TRUE(events->Click(Child(field))) << field;
            events->TextInput("x@example.org");
        }
        Frame();
        ASSERT_TRUE(events->Click(Child("PlayerForm/Start")));
        Frame();
    }
    // The segment the wheel paid on its last spin, by the text it shows.
    int PaidSegment() const {
        for (size_t k = 0; k < screen.wheel->allSegmentsText.size(); ++k)
            if (screen.wheel->allSegmentsText[k]->text == screen.wheel->score->text) return static_cast<int>(k);
        return -1;
    }

    io::TempDataFolder data;
    ui::EventSystem* events = nullptr;
    scenes::BonusWheelScreen screen;
};

TEST_F(BonusWheelScene, TheSpinControlTakesNoTapWhileTheFormIsUp) {
    // A tap at the middle of the spin control (1080 × 1920 units, y upwards).
    const engine::Vec2 spinCentre{540, 1920 - 1570};
    const ui::Image& spinBody = *Child("Turn").GetComponent<ui::Image>();
    EXPECT_LT(spinBody.DrawnColor().a, spinBody.color.a) << "the spin control looks as if it took taps";
    events->PointerClick(spinCentre);
    Advance(5);
    EXPECT_EQ(screen.wheel->CurrentCoinsAmount, 1000);
    EXPECT_EQ(screen.wheel->spinCounter, 0);
    EXPECT_FALSE(log.Contains("Wheel stopped"));

    SendForm();
    EXPECT_FALSE(Child("PlayerForm").activeSelf());
    EXPECT_EQ(spinBody.DrawnColor(), spinBody.color) << "the spin control still looks refusing";
    events->PointerClick(spinCentre);
    Advance(4.5);
    EXPECT_EQ(screen.wheel->CurrentCoinsAmount, 700);
    EXPECT_EQ(screen.wheel->spinCounter, 1);
}

// A phone, a 3:4 tablet and a tall phone in portrait: the wheel, the spin control and the result stay on
// screen and apart, and the player form leaves the spin control clear.
TEST_F(BonusWheelScene, EveryPartStaysOnScreenAndApartInEveryPortraitShape) {
    const auto inside = [](const engine::Rect& outer, const engine::Rect& r) {
        return r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f && r.xMax() <= outer.xMax() + 0.5f &&
               r.yMax() <= outer.yMax() + 0.5f;
    };
    const auto apart = [](const engine::Rect& a, const engine::Rect& b) {
        return a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y;
    };
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{720, 960}, std::pair{540, 1170}}) {
        render::DrawOffscreen(width, height);  // the canvas takes the window's shape
        Frame();
        const engine::Rect window = ui::WorldRect(*screen.panel->parent());
        const engine::Rect wheel = ui::WorldRect(Child("WheelRoom/Wheel")), spin = ui::WorldRect(Child("Turn"));
        const engine::Rect won = ui::WorldRect(Child("Won")), form = ui::WorldRect(Child("PlayerForm"));
        const std::string shape = std::to_string(width) + "x" + std::to_string(height);
        for (const auto& [name, rect] : {std::pair{"wheel", wheel}, std::pair{"spin", spin}, std::pair{"won", won},
                                         std::pair{"form", form}})
            EXPECT_TRUE(inside(window, rect)) << name << " leaves the " << shape << " screen";
        EXPECT_TRUE(apart(wheel, spin)) << shape;
        EXPECT_TRUE(apart(spin, won)) << shape;
        EXPECT_TRUE(apart(form, spin)) << shape;
    }
}

// Drawn at 540 × 960, half the interface's units: the disc's centre is at (270, 450), the pointer's tip at
// y 254, and a segment text under it is centred at (270, 300).
TEST_F(BonusWheelScene, EveryEndAngleShowsThePaidSegmentUnderThePointer) {
    SendForm();
    screen.wheel->totalSpinRounds = 12;
    std::set<uint32_t> coloursUnderPointer;
    for (int sector = 0; sector < 12; ++sector) {
        screen.wheel->drawSector = [sector] { return sector; };
        ASSERT_TRUE(events->Click(Child("Turn"))) << sector;
        Advance(4.5);
        const int paid = PaidSegment();
        ASSERT_GE(paid, 0) << sector;
        EXPECT_EQ(paid, FortuneWheelManager::SegmentForAngle(30.0f * static_cast<float>(sector + 1)));

        // The paid text painted a colour found nowhere else: all of it lies under the pointer.
        ui::Text& text = *screen.wheel->allSegmentsText[static_cast<size_t>(paid)];
        const media::Color ink = text.color;
        text.color = {1, 0, 1, 1};
        const auto picture = render::DrawOffscreen(540, 960);
        text.color = ink;
        ASSERT_TRUE(picture);
        int inside = 0, outside = 0;
        for (int y = 0; y < picture->height; ++y)
            for (int x = 0; x < picture->width; ++x) {
                const auto p = picture->GetPixel(x, y);
                if (p.r < 200 || p.g > 90 || p.b < 200) continue;
                (std::abs(x - 270) <= 65 && std::abs(y - 300) <= 30 ? inside : outside)++;
            }
        EXPECT_GT(inside, 40) << "segment " << paid << " at sector " << sector;
        EXPECT_EQ(outside, 0) << "segment " << paid << " at sector " << sector;

        // Above and below the text, on the pointer's line, lies one sector colour.
        const auto rim = picture->GetPixel(270, 268), hub = picture->GetPixel(270, 335);
        const auto key = [](media::Color32 c) { return static_cast<uint32_t>(c.r) << 16 | c.g << 8 | c.b; };
        EXPECT_EQ(key(rim), key(hub)) << "segment " << paid;
        coloursUnderPointer.insert(key(rim));
        Advance(6);
    }
    EXPECT_EQ(coloursUnderPointer.size(), 12u);  // every segment has a colour of its own
}

// The disc's edge crosses the row through its centre near x 66, where its gold rim (10 px wide) begins.
TEST_F(BonusWheelScene, TheDiscsRimIsSharpAtTheSizeItIsShown) {
    SendForm();
    const auto picture = render::DrawOffscreen(540, 960);
    ASSERT_TRUE(picture);
    const media::Color32 background = media::Color{0.07f, 0.11f, 0.24f, 1}.ToColor32();
    const media::Color32 rim = media::Color{0.98f, 0.76f, 0.18f, 1}.ToColor32();
    EXPECT_LE(testsupport::PixelsBetween(*picture, 450, 50, 74, background, rim), 2);
}

}  // namespace
