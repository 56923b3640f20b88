// The quiz screen's two layouts: a request applies the record of its orientation to the boxes and grids,
// a repeated one changes nothing, texts other than the two names are ignored, a missing record still sets
// the orientation, a layout that fails part-way is applied again next time, and the right-to-left copies
// of the counters are sized with them. The window's shape and the display's report make the requests.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/io/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/Text.h"
#include "presentation/CheckWebGLQuizUI.h"
#include "presentation/DeviceOrientation.h"
#include "presentation/ScreenShapeBridge.h"
#include "presentation/WebGLScreenFix.h"
#include "tests/presentation/screen_fixture.h"
#include "tests/support/TempFolders.h"

namespace {

using Orientation = webGLScreenOrientationTypes;

// Derives every measure from one size, so the two layouts cannot be confused. Size 200 gives a
// question box of 2000 × 200, an image scale of 2, answer cells of 200 × 100, a counter font of 50
// and counter boxes of 200 × 40.
WebGLQuizScreenUIData Record(Orientation orientation, float size) {
    WebGLQuizScreenUIData record;
    record.orientationType = orientation;
    record.questionTxtboxWidthHeight = {size * 10, size};
    record.questionImageHolderScale = {size / 100, size / 100, 1};
    record.answersGridDetails.cellSize = {size, size / 2};
    record.answersGridDetails.gridConstraintCount = 2;
    record.answersGridDetails.padding.top = 7;
    record.characterProgressGridDetails.charVisitCountTxtFontSize = static_cast<int>(size / 4);
    record.characterProgressGridDetails.characterImgLocalScale = {size / 200, size / 200, 1};
    record.characterProgressGridDetails.charVisitTxtboxWidthHeight = {size, size / 5};
    record.characterProgressGridDetails.gridDetails.cellSize = {size / 2, size / 2};
    record.characterProgressGridDetails.gridDetails.gridConstraintCount = 1;
    return record;
}

// Builds the boxes, both grids and three progress entries that the layout code works on. Tests
// send a request, then read the rectangles, the current orientation and the log.
class QuizLayouts : public presentationtest::ScreenFixture {
protected:
    // Members are constructed before the constructor body, so the temporary folder is there when
    // the body writes the language preference.
    io::TempDataFolder data;
    QuizLayouts() {
        io::Prefs::SetString("SelectedLanguagePrefs", "en");
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        auto* managers = engine::GameObject::Create("Managers");
        ui = managers->AddComponent<CheckWebGLQuizUI>();
        ui->questionTextBoxHolder = engine::GameObject::Create("QuestionText", canvas);
        ui->questionImgBoxHolder = engine::GameObject::Create("QuestionImage", canvas);
        ui->answersGridHolder = engine::GameObject::Create("Answers", canvas)->AddComponent<ui::GridLayoutGroup>();
        ui->characterProgressGridHolder = engine::GameObject::Create("Progress", canvas)->AddComponent<ui::GridLayoutGroup>();
        for (int i = 0; i < 3; ++i) {
            // The child names matter: the layout looks for the picture and the label in each
            // entry, and an entry without them makes it fail.
            auto* entry = engine::GameObject::Create("Entry" + std::to_string(i), &Progress());
            engine::GameObject::Create("characterImg", entry);
            auto* label = engine::GameObject::Create("questCounterTxt", entry);
            // 36 matches neither record (25 for portrait, 50 for landscape), so a font size left
            // untouched would be noticed.
            label->AddComponent<ui::Text>()->fontSize = 36;
            engine::GameObject::Create("questCounterTxt_ArabicTranslator", label)->AddComponent<ui::Text>();
        }
        ui->quizScreenSetting = {Record(Orientation::Portrait, 100), Record(Orientation::Landscape, 200)};
    }
    // Reads the grid through the component, so it can be called only after
    // characterProgressGridHolder is assigned.
    engine::GameObject& Progress() { return ui->characterProgressGridHolder->gameObject(); }
    // Entries are found by position in the order they were created. The entry must have a label,
    // because the result of FindChild is dereferenced.
    engine::GameObject& Counter(int i) { return *Progress().children()[static_cast<size_t>(i)]->FindChild("questCounterTxt"); }
    // The number of log lines serves as a sign of work done: if it stays the same, a request was
    // dropped without a trace.
    size_t Lines() const { return log.Lines().size(); }

    CheckWebGLQuizUI* ui = nullptr;
};

// Checks one landscape request in full against Record with size 200, then a repeat, then a change
// to portrait.
TEST_F(QuizLayouts, ARequestAppliesItsRecordAndARepeatChangesNothing) {
    ui->AutoCheckDeviceOrientationForQuizView("Landscape");
    EXPECT_EQ(ui->currentWebGLQuizOrientation, Orientation::Landscape);
    EXPECT_EQ(ui->questionTextBoxHolder->rect.sizeDelta, (engine::Vec2{2000, 200}));
    EXPECT_EQ(ui->questionImgBoxHolder->rect.localScale, (engine::Vec3{2, 2, 1}));
    const ui::GridLayoutGroup& answers = *ui->answersGridHolder;
    EXPECT_EQ(answers.cellSize, (engine::Vec2{200, 100}));
    EXPECT_EQ(answers.padding.top, 7);
    // Alignment and the kind of constraint are not in the record; the layout code sets them
    // itself. Answers are fixed by columns and progress by rows, while the record supplies only
    // the count.
    EXPECT_EQ(answers.childAlignment, ui::TextAnchor::UpperCenter);
    EXPECT_EQ(answers.constraint, ui::GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(answers.constraintCount, 2);
    const ui::GridLayoutGroup& progress = *ui->characterProgressGridHolder;
    EXPECT_EQ(progress.childAlignment, ui::TextAnchor::MiddleCenter);
    EXPECT_EQ(progress.constraint, ui::GridLayoutGroup::Constraint::FixedRowCount);
    for (int i = 0; i < 3; ++i) {
        // Size 200 gives a width of 200 and a height of 200 / 5 = 40.
        EXPECT_EQ(Counter(i).rect.sizeDelta, (engine::Vec2{200, 40}));
        EXPECT_EQ(Counter(i).GetComponent<ui::Text>()->fontSize, 50);
        EXPECT_EQ(Counter(i).parent()->FindChild("characterImg")->rect.localScale, (engine::Vec3{1, 1, 1}));
        // The right-to-left copy is sized with its label, though the language is English.
        const auto& copy = *Counter(i).children().front();
        EXPECT_EQ(copy.rect.sizeDelta, (engine::Vec2{200, 40}));
        EXPECT_EQ(copy.GetComponent<ui::Text>()->fontSize, 50);
    }
    EXPECT_TRUE(log.Contains("Changing to Landscape View for non-mobile devices from : Portrait"));
    EXPECT_TRUE(log.Contains("New Orientation Set for : Landscape"));
    EXPECT_TRUE(log.Contains("New Orientation : Landscape"));

    const size_t before = Lines();
    // A value that no record contains. If the repeated request applied the layout again, the scale
    // would go back to 2.
    ui->questionImgBoxHolder->rect.localScale = {9, 9, 9};
    ui->AutoCheckDeviceOrientationForQuizView("Landscape");
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(ui->questionImgBoxHolder->rect.localScale, (engine::Vec3{9, 9, 9}));

    ui->AutoCheckDeviceOrientationForQuizView("Portrait");
    EXPECT_EQ(ui->questionTextBoxHolder->rect.sizeDelta, (engine::Vec2{1000, 100}));
    EXPECT_TRUE(log.Contains("Changing to Portrait View for mobile devices from : "));
}

// Matching is exact, including case and trailing blanks. Even "None", which names a value of the
// enumeration, is no request.
TEST_F(QuizLayouts, OnlyTheExactNamesAreRequests) {
    for (const char* text : {"landscape", "PORTRAIT", "Landscape ", "", "None"}) {
        ui->AutoCheckDeviceOrientationForQuizView(text);
        EXPECT_EQ(ui->currentWebGLQuizOrientation, Orientation::None) << "'" << text << "'";
    }
    // Refused texts leave no log line, so they are dropped before any of the orientation messages
    // are written.
    EXPECT_EQ(Lines(), 0u);
}

// The orientation is taken over although no record fits it, so the second request counts as a
// repeat and does not log the error again. A layout that breaks off half-way behaves differently,
// as the next test shows.
TEST_F(QuizLayouts, AnOrientationWithoutARecordIsSetAndThenIgnored) {
    ui->quizScreenSetting = {Record(Orientation::Portrait, 100)};
    ui->AutoCheckDeviceOrientationForQuizView("Landscape");
    EXPECT_EQ(ui->currentWebGLQuizOrientation, Orientation::Landscape);
    EXPECT_TRUE(log.Contains("Exception at the orientation setting for WebGL!!! -> "));
    // The box still has the size it was created with; the portrait record would have made it 1000
    // × 100.
    EXPECT_EQ(ui->questionTextBoxHolder->rect.sizeDelta, (engine::Vec2{100, 100}));
    EXPECT_FALSE(log.Contains("New Orientation Set for"));
    const size_t before = Lines();
    ui->AutoCheckDeviceOrientationForQuizView("Landscape");
    EXPECT_EQ(Lines(), before);
}

// Shows the order of the work: the progress grid and its entries come before the question box. A
// failure in an entry therefore leaves the grid changed and the box untouched, and the orientation
// must not count as done.
TEST_F(QuizLayouts, ALayoutThatFailsPartWayIsAppliedAgainOnTheNextRequest) {
    // Added after the three complete entries, so those are sized before the failure; Counter(0)
    // relies on this.
    auto* broken = engine::GameObject::Create("Broken", &Progress());  // a counter without its picture and label
    ui->AutoCheckDeviceOrientationForQuizView("Landscape");
    EXPECT_TRUE(log.Contains("Exception at the orientation setting for WebGL!!! -> 'Broken'"));
    EXPECT_EQ(ui->characterProgressGridHolder->cellSize, (engine::Vec2{100, 100}));  // applied before it failed
    EXPECT_EQ(Counter(0).rect.sizeDelta, (engine::Vec2{200, 40}));
    EXPECT_EQ(ui->questionTextBoxHolder->rect.sizeDelta, (engine::Vec2{100, 100}));  // not reached

    // The frame completes the removal. Until then the entry could still be among the grid's
    // children and fail again.
    engine::Destroy(broken);
    Frame();
    ui->AutoCheckDeviceOrientationForQuizView("Landscape");
    EXPECT_EQ(ui->questionTextBoxHolder->rect.sizeDelta, (engine::Vec2{2000, 200}));
    EXPECT_TRUE(log.Contains("New Orientation Set for : Landscape"));
}

// Wires the whole chain: the bridge watches the window and the display, and the quiz screen
// receives the requests. The steps build on each other, so their order is part of the test.
TEST_F(QuizLayouts, TheWindowsShapeAndTheDisplaysReportAskForTheLayouts) {
    auto* orientation = ui->gameObject().AddComponent<DeviceOrientation>();
    orientation->quizWebGLUIRef = ui;
    auto* bridge = ui->gameObject().AddComponent<ScreenShapeBridge>();
    bridge->quizUI = ui;
    bridge->deviceOrientation = orientation;
    Frame();  // starts: the headless screen is portrait
    EXPECT_EQ(ui->currentWebGLQuizOrientation, Orientation::Portrait);
    // The square and the 0 × 0 window both follow a landscape one and must leave the layout at
    // landscape. Only the last case, taller than wide, turns it back.
    const struct {
        int width, height;
        Orientation expected;
    } resizes[] = {{1920, 1080, Orientation::Landscape}, {1000, 1000, Orientation::Landscape},
                   {0, 0, Orientation::Landscape},  // minimised: nothing told
                   {540, 960, Orientation::Portrait}};
    for (const auto& r : resizes) {
        Resize(r.width, r.height);
        EXPECT_EQ(ui->currentWebGLQuizOrientation, r.expected) << r.width << "x" << r.height;
    }
    // A display that reports turning wins over the window's shape.
    Resize(1920, 1080);
    // The window is still 1920 × 1080 here, so portrait can only come from the display's report.
    device::Screen::ReportOrientation(device::ScreenOrientation::Portrait);
    EXPECT_EQ(ui->currentWebGLQuizOrientation, Orientation::Portrait);
    // Text other than "true" does not turn the layout to landscape; it stays at portrait.
    orientation->IsWebGLOrientationLandscape("yes");
    EXPECT_EQ(ui->currentWebGLQuizOrientation, Orientation::Portrait);
    orientation->IsWebGLOrientationLandscape("true");
    EXPECT_EQ(ui->currentWebGLQuizOrientation, Orientation::Landscape);
}

// No bridge is attached here, so the resize asks for nothing by itself. The component's own
// delayed check finds the wide window: nothing at 1.9 s, landscape at 2.1 s.
TEST_F(QuizLayouts, TheFirstCheckComesTwoSecondsAfterStart) {
    Resize(1920, 1080);
    Advance(1.9);
    EXPECT_EQ(ui->currentWebGLQuizOrientation, Orientation::None);
    Advance(0.2);
    EXPECT_EQ(ui->currentWebGLQuizOrientation, Orientation::Landscape);
}

// Either side reaching 3000 is enough to halve the ratio, whichever way the screen is turned. With
// 2999 as the longer side the ratio stays 1, and it is still passed to the hook.
TEST_F(QuizLayouts, VeryLargeScreensAreDrawnAtHalfResolution) {
    const struct {
        int width, height;
        float ratio;
    } cases[] = {{2999, 1800, 1}, {1800, 3000, 0.5f}, {3000, 1800, 0.5f}};
    for (const auto& c : cases) {
        // The screen's state is static and outlives a case. Resetting comes before the hook is
        // set, so the ratio and hook of the previous case do not carry over.
        device::Screen::Reset();
        // Zero is not among the expected ratios, so it shows that the hook has not been called
        // yet.
        float applied = 0;
        device::Screen::SetRenderRatioHook([&applied](float ratio) { applied = ratio; });
        Resize(c.width, c.height);
        auto* fix = engine::GameObject::Create("Fix")->AddComponent<WebGLScreenFix>();
        // The two steps lie on either side of the delay: 0.2 s is too early and 0.3 s in total is
        // past it.
        Advance(0.2);
        EXPECT_EQ(applied, 0) << "before a quarter of a second";
        Advance(0.1);
        EXPECT_EQ(fix->screenScale, c.ratio) << c.width << "x" << c.height;
        EXPECT_EQ(applied, c.ratio);
        EXPECT_EQ(device::Screen::renderRatio(), c.ratio);
        // Removes this case's component, so that it does not act on the next screen size.
        engine::Destroy(&fix->gameObject());
    }
}

}  // namespace
