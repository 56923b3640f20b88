// A scroll view: its content's height from the stacked lines, what each normalised position shows, and the
// drawing clipped to the viewport.
#include <gtest/gtest.h>

#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/render_canvas_fixture.h"

namespace {

using testsupport::ColorNear;
using testsupport::kBlack;
using testsupport::kWhite;

class ScrollView : public testsupport::RenderCanvasFixture {
protected:
    // A viewport of 200 × 100 from y 200 to 300 with `lines` lines of 40 stacked 10 apart.
    void Build(int lines) {
        viewport = testsupport::MakeBox("View", canvasObject, {0, 200, 200, 100});
        scroll = viewport->AddComponent<ui::ScrollRect>();
        auto* content = testsupport::MakeBox("Content", viewport, {0, 0, 200, 0});
        auto* stack = content->AddComponent<ui::VerticalLayoutGroup>();
        stack->spacing = 10;
        stack->padding = {0, 0, 5, 5};
        stack->childControlWidth = true;
        for (int i = 0; i < lines; ++i) {
            auto* image = testsupport::MakeBox("Line" + std::to_string(i), content, {0, 0, 200, 40})
                              ->AddComponent<ui::Image>();
            image->color = media::Color::white;
        }
        scroll->content = content;
        Frame();
    }
    engine::GameObject* viewport = nullptr;
    ui::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollView, ContentIsAsTallAsItsActiveLines) {
    Build(4);
    EXPECT_FLOAT_EQ(scroll->ContentHeight(), 5 + 4 * 40 + 3 * 10 + 5);
    scroll->content->GetChild(3)->SetActive(false);
    EXPECT_FLOAT_EQ(scroll->ContentHeight(), 5 + 3 * 40 + 2 * 10 + 5);
}

TEST_F(ScrollView, PositionChoosesTheShownPartAndIsClamped) {
    Build(4);  // 200 high in a viewport of 100: 100 hidden
    const struct {
        float y;
        float offset;
    } cases[] = {{1, 0}, {0, 100}, {0.5f, 50}, {-3, 100}, {7, 0}};
    for (const auto& c : cases) {
        scroll->SetNormalizedPosition({0, c.y});
        EXPECT_FLOAT_EQ(scroll->content->rect.anchoredPosition.y, c.offset) << c.y;
    }
}

TEST_F(ScrollView, ShortContentStaysAtTheTop) {
    Build(1);
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(scroll->content->rect.anchoredPosition.y, 0);
}

TEST_F(ScrollView, LinesAreDrawnOnlyInsideTheViewport) {
    Build(4);
    scroll->SetNormalizedPosition({0, 1});
    Frame();
    Draw();
    EXPECT_TRUE(ColorNear(At(100, 280), kWhite));  // the first line, inside
    EXPECT_TRUE(ColorNear(At(100, 150), kBlack));  // the content goes on below the viewport: not drawn
    scroll->SetNormalizedPosition({0, 0});
    Frame();
    Draw();
    EXPECT_TRUE(ColorNear(At(100, 220), kWhite));  // the last line, inside
    EXPECT_TRUE(ColorNear(At(100, 320), kBlack));  // the first lines went above it
}

}  // namespace
