// A scroll view: its content's height from the stacked lines or grid rows, what each normalised position
// shows, the drawing and the pointer hits clipped to the viewport, and a drag that scrolls.
#include <gtest/gtest.h>

#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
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

TEST_F(ScrollView, GridContentIsAsTallAsItsRows) {
    Build(0);
    auto* grid = scroll->content->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = {90, 30};
    grid->spacing = {20, 10};
    grid->padding = {0, 0, 4, 6};
    const struct {
        int cells;
        float height;
    } cases[] = {{0, 10}, {1, 4 + 30 + 6}, {2, 4 + 30 + 6}, {3, 4 + 2 * 30 + 10 + 6}, {9, 4 + 5 * 30 + 4 * 10 + 6}};
    for (const auto& c : cases) {
        while (scroll->content->childCount() < static_cast<size_t>(c.cells))
            testsupport::MakeBox("Cell", scroll->content.get(), {0, 0, 90, 30});
        EXPECT_FLOAT_EQ(scroll->ContentHeight(), c.height) << c.cells << " cells, two columns";
    }
}

TEST_F(ScrollView, ADragMovesTheContentWithThePointerAndHitsStayInsideTheView) {
    canvasObject->AddComponent<ui::EventSystem>();
    Build(4);  // 100 hidden
    auto& events = *ui::EventSystem::Instance;
    const struct {
        float toY;
        float offset;
    } drags[] = {{290, 30}, {330, 70}, {400, 100}, {200, 0}};
    for (const auto& d : drags) {
        events.PointerDown({{100, 260}, {}});  // on the first line
        events.PointerDrag({{100, 265}, {}});
        events.PointerDrag({{100, d.toY}, {}});
        events.PointerUp({{100, d.toY}, {}});
        EXPECT_NEAR(scroll->content->rect.anchoredPosition.y, d.offset, 0.01) << "dragged from y 260 to " << d.toY;
        scroll->SetNormalizedPosition({0, 1});
    }
    Frame();
    // Below the view the third line lies, undrawn: a press there reaches nothing of it.
    EXPECT_EQ(events.Raycast({100, 170}), nullptr);
    EXPECT_EQ(events.Raycast({100, 280})->name, "Line0");
}

}  // namespace
