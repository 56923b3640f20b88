#include "scenes/QuizLayouts.h"

#include "platform/render/Camera.h"
#include "presentation/CanvasOrientationFit.h"
#include "presentation/CheckWebGLQuizUI.h"
#include "presentation/DeviceOrientation.h"
#include "presentation/LeaderboardScreenAdj.h"
#include "presentation/OrientationPlacements.h"
#include "presentation/PortraitScreenFit.h"
#include "presentation/ScreenAdjuster.h"
#include "presentation/ScreenAdjusterQuizView.h"
#include "presentation/ScreenBackdrop.h"
#include "presentation/ScreenShapeBridge.h"
#include "presentation/WebGLScreenFix.h"
#include "platform/ui/Image.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

constexpr engine::Vec2 kPortrait{1080, 1920};
constexpr engine::Vec2 kTopCentre{0.5f, 1}, kBottomCentre{0.5f, 0}, kCentre{0.5f, 0.5f};
// The question picture's scale and the question's box in each shape: in portrait the box starts under the
// picture's category; in landscape the smaller picture and its category end well above it, so it keeps its
// old top.
constexpr float kLandscapePicture = 0.55f;
constexpr engine::Vec2 kPortraitQuestion{960, 190}, kLandscapeQuestion{1700, 130};
constexpr float kLandscapeQuestionTop = 400;

// Anchors the object (and its pivot) at `anchor` of its parent, keeping the place it has in a parent of
// `parentSize`.
void KeepAt(engine::GameObject* object, engine::Vec2 anchor, engine::Vec2 parentSize) {
    // A missing part is skipped, so callers may pass the result of a search or an unset pointer.
    if (!object) return;
    engine::RectTransform& t = object->rect;
    // Read before the anchors change, because the rectangle is worked out from them and the old
    // place would be lost afterwards.
    const engine::Rect r = t.RectIn({0, 0, parentSize.x, parentSize.y});
    t.anchorMin = t.anchorMax = t.pivot = anchor;
    t.sizeDelta = {r.width, r.height};
    // The offset runs from the parent's anchor point to the object's pivot. For a 200 by 100
    // object at (100, 1600) anchored at the top centre, x is 100 + 100 - 540 = -340 and y is 1600
    // + 100 - 1920 = -220.
    t.anchoredPosition = {r.x + anchor.x * r.width - anchor.x * parentSize.x,
                          r.y + anchor.y * r.height - anchor.y * parentSize.y};
}

// Stretches the object across its parent's width.
void StretchAcross(engine::GameObject* object) {
    object->rect.anchorMin.x = 0;
    object->rect.anchorMax.x = 1;
    // With the anchors at 0 and 1, a size delta of 0 means exactly the parent's width. The
    // vertical values stay as they were.
    object->rect.sizeDelta.x = 0;
    object->rect.anchoredPosition.x = 0;
}

GridDetails Grid(PaddingDetails padding, engine::Vec2 cell, engine::Vec2 spacing, int count) {
    GridDetails grid;
    grid.padding = padding;
    grid.cellSize = cell;
    grid.cellSpacing = spacing;
    grid.gridConstraintCount = count;
    return grid;
}

// Portrait: one column of answers under the question, the counters in a row at the foot. Landscape
// (a 1920 × 1080 canvas): two columns of answers, the counters in two rows in the top-right corner.
std::vector<WebGLQuizScreenUIData> LayoutRecords() {
    WebGLQuizScreenUIData portrait;
    portrait.orientationType = webGLScreenOrientationTypes::Portrait;
    portrait.questionTxtboxWidthHeight = kPortraitQuestion;
    portrait.questionImageHolderScale = {1, 1, 1};
    portrait.answersGridDetails = Grid({0, 0, 640, 0}, {900, 130}, {0, 30}, 1);
    portrait.characterProgressGridDetails = {36, {1, 1, 1}, {100, 40}, Grid({40, 40, 1530, 240}, {100, 150}, {40, 0}, 1)};

    WebGLQuizScreenUIData landscape;
    landscape.orientationType = webGLScreenOrientationTypes::Landscape;
    landscape.questionTxtboxWidthHeight = kLandscapeQuestion;
    landscape.questionImageHolderScale = {kLandscapePicture, kLandscapePicture, 1};
    landscape.answersGridDetails = Grid({0, 0, 560, 0}, {820, 110}, {40, 20}, 2);
    landscape.characterProgressGridDetails = {26, {0.55f, 0.55f, 1}, {80, 30},
                                              Grid({1500, 20, 20, 880}, {80, 85}, {20, 10}, 2)};
    return {portrait, landscape};
}

void AnchorForBothShapes(const GameScreens& s) {
    for (auto* header : {s.quizCanvases->FindChild("Header"), s.quizCanvases->FindChild("TimeBar")})
        KeepAt(header, kTopCentre, kPortrait);
    KeepAt(s.endSessionPanel->FindChild("InGameControls"), kBottomCentre, kPortrait);
    KeepAt(s.explanationPanel, kBottomCentre, kPortrait);
    // The landscape record pads the counters from the left of a 1920-wide screen: on a wider one they keep
    // to its top-right corner.
    engine::GameObject& progress = s.progressGrid->gameObject();
    OrientationPlacements::Placement counters{&progress, progress.rect, progress.rect, {}, {}};
    counters.landscape.anchorMin = counters.landscape.anchorMax = counters.landscape.pivot = {1, 1};
    counters.landscape.sizeDelta = {1920, 1080};
    counters.landscape.anchoredPosition = {};
    s.quizCanvases->AddComponent<OrientationPlacements>()->placements.push_back(counters);
    KeepAt(s.rulesPanel->FindChild("RulesBox"), kCentre, kPortrait);
    StretchAcross(s.questionScreen);
    const engine::Vec2 screenSize{kPortrait.x, s.questionScreen->rect.sizeDelta.y};
    for (auto* part : {s.timerLabel ? &s.timerLabel->gameObject() : nullptr, s.questionImageHolder,
                       &s.categoryLabel->gameObject(), &s.questionLabel->gameObject()})
        KeepAt(part, kTopCentre, screenSize);
    // The category keeps under the picture, which the landscape record shows smaller.
    auto& placements = s.quizCanvases->GetComponent<OrientationPlacements>()->placements;
    engine::GameObject& category = s.categoryLabel->gameObject();
    OrientationPlacements::Placement underPicture{&category, category.rect, category.rect, {}, {}};
    const engine::RectTransform& picture = s.questionImageHolder->rect;
    underPicture.landscape.anchoredPosition.y = picture.anchoredPosition.y - picture.sizeDelta.y * kLandscapePicture - 4;
    placements.push_back(underPicture);
    engine::GameObject& question = s.questionLabel->gameObject();
    OrientationPlacements::Placement questionBox{&question, question.rect, question.rect, {}, {}};
    questionBox.landscape.anchoredPosition.y = -kLandscapeQuestionTop;
    questionBox.landscape.sizeDelta = kLandscapeQuestion;
    placements.push_back(questionBox);
}

void AddAdapters(const GameScreens& s, engine::GameObject& managers) {
    // Slightly larger header and controls, raised from the foot, on phones taller than 0.6.
    auto* quizView = managers.AddComponent<ScreenAdjusterQuizView>();
    quizView->ObjToAdjustList = {s.quizCanvases->FindChild("Header")};
    quizView->maxStatsScaleList = {1};
    quizView->minStatsScaleList = {1.1f};
    auto* controls = managers.AddComponent<ScreenAdjuster>();
    controls->ObjToAdjustList = {s.endSessionPanel->FindChild("InGameControls")};
    controls->maxStatsScaleList = {1};
    controls->minStatsScaleList = {1};
    controls->maxStatsPosYList = {20};
    controls->minStatsPosYList = {80};

    auto* camera = engine::GameObject::Create("Main Camera");
    camera->AddComponent<render::Camera>();
    auto* leaderboard = camera->AddComponent<LeaderboardScreenAdj>();
    leaderboard->UnitsSize = 10;
}

bool Fills(const engine::GameObject& panel) {
    return panel.rect.anchorMin == engine::Vec2{0, 0} && panel.rect.anchorMax == engine::Vec2{1, 1};
}

// Each panel becomes a column on a wider screen, and one with a picture gets a backdrop across the screen.
void FitColumns(engine::GameObject& parent, const std::vector<engine::GameObject*>& panels) {
    for (engine::GameObject* panel : panels) {
        auto* fit = panel->AddComponent<PortraitScreenFit>();
        // The lobby and its settings sub-menu have a landscape layout of their own.
        fit->fillInLandscape = panel->GetComponent<OrientationPlacements>() != nullptr;
        // A popup's box (and the rules') lies in the middle band, which a landscape screen shows larger.
        if (panel->FindChild("Box") || panel->FindChild("RulesBox")) {
            fit->landscapeBandTop = 400;
            fit->landscapeBandHeight = 1100;
        }
        if (!panel->GetComponent<ui::Image>()) continue;
        auto* backdrop = engine::GameObject::Create(panel->name + "Backdrop", &parent);
        backdrop->rect.anchorMin = {0, 0};
        backdrop->rect.anchorMax = {1, 1};
        backdrop->rect.sizeDelta = {};
        backdrop->AddComponent<ui::Image>()->SetEnabled(false);
        backdrop->AddComponent<ScreenBackdrop>()->panel = panel;
        PlaceAfter(*backdrop, *panel);
        panel->SetSiblingIndex(backdrop->GetSiblingIndex());
    }
}

}  // namespace

void FitPortraitScreens(engine::GameObject& canvas, const GameScreens& s) {
    std::vector<engine::GameObject*> panels, views;
    for (const auto& child : canvas.children()) {
        engine::GameObject* panel = child.get();
        // The chats keep to the screen's corners instead.
        const bool chat = panel->name == "ChatCanvas" || panel->name == "VoiceChat";
        if (Fills(*panel) && panel != s.quizCanvases && panel->name != "Background" && !chat) panels.push_back(panel);
    }
    FitColumns(canvas, panels);
    // The views over the lobby (the mode screens) are columns inside it when it fills a landscape screen.
    engine::GameObject& lobby = *canvas.FindChild("RegistrationCanvas");
    for (const auto& child : lobby.children())
        if (Fills(*child) && child->GetComponent<ui::Image>()) views.push_back(child.get());
    FitColumns(lobby, views);
}

void BuildQuizLayouts(const GameScreens& s, engine::GameObject& canvas, engine::GameObject& managers) {
    canvas.AddComponent<CanvasOrientationFit>();
    // Has to run while the parts still have their portrait places, since KeepAt measures them
    // against that size.
    AnchorForBothShapes(s);

    auto* quizUI = managers.AddComponent<CheckWebGLQuizUI>();
    // The question label must be set here, although the anchoring step above accepts a missing
    // one.
    quizUI->questionTextBoxHolder = &s.questionLabel->gameObject();
    quizUI->questionImgBoxHolder = s.questionImageHolder;
    quizUI->answersGridHolder = s.answersGrid;
    quizUI->characterProgressGridHolder = s.progressGrid;
    quizUI->quizScreenSetting = LayoutRecords();
    auto* orientation = managers.AddComponent<DeviceOrientation>();
    // The orientation component needs quizUI, and the bridge below needs both, which fixes the
    // order in which the three are created.
    orientation->quizWebGLUIRef = quizUI;
    auto* bridge = managers.AddComponent<ScreenShapeBridge>();
    bridge->quizUI = quizUI;
    bridge->deviceOrientation = orientation;
    managers.AddComponent<WebGLScreenFix>();
    AddAdapters(s, managers);
}

}  // namespace scenes
