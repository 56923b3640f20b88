// Routing of pointer clicks, scripted clicks and the Return key to the widgets of the canvases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Rect;

// Sends clicks and the Return key through an EventSystem and records in clicks which buttons
// fired. A pointer click first finds the front-most graphic under the point, then looks from that
// object upwards for a widget to take it, while Click starts from a given object and skips the
// search by position. Taking a click also selects the widget, and Return acts on that selection.
// The helpers build boxes in canvas units measured from the lower-left corner.
class UiEventSystem : public testsupport::EngineFixture {
protected:
    // Members are initialised after the base fixture and in the order they are declared, so the
    // engine is ready before the first object is created.
    ui::EventSystem* events = GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    GameObject* canvas = MakeCanvas("Canvas", 0);
    std::vector<std::string> clicks;

    static GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
        auto* object = GameObject::Create(name);
        object->AddComponent<ui::Canvas>()->sortingOrder = sortingOrder;
        return object;
    }
    // An object covering `area` (lower-left corner and size, in its parent's rectangle).
    static GameObject* MakeBox(const std::string& name, GameObject* parent, Rect area) {
        auto* object = GameObject::Create(name, parent);
        // With anchors and pivot all at the lower left, anchoredPosition is the box's own corner
        // and sizeDelta its full size, so an area can be copied in unchanged.
        object->rect.anchorMin = object->rect.anchorMax = object->rect.pivot = {0, 0};
        object->rect.anchoredPosition = {area.x, area.y};
        object->rect.sizeDelta = {area.width, area.height};
        return object;
    }
    // A button with an image over `area` that records its clicks by name.
    ui::Button* MakeButton(const std::string& name, GameObject* parent, Rect area) {
        auto* object = MakeBox(name, parent, area);
        // The image is what a pointer can hit; the button alone has no graphic to be found by.
        object->AddComponent<ui::Image>();
        auto* button = object->AddComponent<ui::Button>();
        button->onClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }
};

TEST_F(UiEventSystem, TopMostTargetTakesTheClick) {
    // Back covers 0 to 200 and Front 100 to 300 on both axes, so (150, 150) lies in both, (80, 80)
    // only in Back, and (10, 10) in Back and its child.
    auto* back = MakeButton("Back", canvas, {0, 0, 200, 200});
    MakeButton("Front", canvas, {100, 100, 200, 200});
    MakeButton("Child", &back->gameObject(), {0, 0, 50, 50});

    EXPECT_EQ(events->PointerClick({150, 150})->name, "Front");  // later sibling over earlier
    EXPECT_EQ(events->PointerClick({80, 80})->name, "Back");
    EXPECT_EQ(events->PointerClick({10, 10})->name, "Child");    // child over its parent
    EXPECT_EQ(events->PointerClick({1000, 1000}), nullptr);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back", "Child"}));
}

TEST_F(UiEventSystem, HigherSortingOrderWinsThenLaterCanvas) {
    GameObject* popup = MakeCanvas("PopupCanvas", 1);
    GameObject* late = MakeCanvas("LateCanvas", 0);
    MakeButton("Base", canvas, {0, 0, 100, 100});
    MakeButton("Popup", popup, {0, 0, 100, 100});
    MakeButton("Late", late, {0, 0, 100, 100});

    EXPECT_EQ(events->PointerClick({50, 50})->name, "Popup");
    // Below the other two canvases Popup loses. Canvas and LateCanvas tie at 0, and the one
    // created later takes the click.
    popup->GetComponent<ui::Canvas>()->sortingOrder = -1;
    EXPECT_EQ(events->PointerClick({50, 50})->name, "Late");
}

TEST_F(UiEventSystem, LabelChildClicksItsButton) {
    auto* button = MakeButton("Ok", canvas, {0, 0, 300, 100});
    auto* label = GameObject::Create("Label", &button->gameObject());
    label->AddComponent<ui::Text>()->text = "OK";  // 100 x 100 at the button's centre

    // Raycast reports the graphic that was hit, here the label, while PointerClick returns the
    // object that took the click, here the button above it. Click on the label climbs in the same
    // way, so Ok is recorded twice.
    EXPECT_EQ(events->Raycast({150, 50}), label);
    EXPECT_EQ(events->PointerClick({150, 50}), &button->gameObject());
    EXPECT_TRUE(events->Click(*label));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok", "Ok"}));
    EXPECT_EQ(events->currentSelected(), &button->gameObject());
}

TEST_F(UiEventSystem, ClickOnNothingClearsTheSelection) {
    auto* button = MakeButton("Ok", canvas, {0, 0, 100, 100});
    GameObject* backdrop = MakeBox("Backdrop", canvas, {0, 0, 1080, 1920});
    backdrop->AddComponent<ui::Image>();
    // The backdrop was created last and would cover the button; moving it to the front of the
    // sibling list puts it behind.
    backdrop->SetAsFirstSibling();
    events->PointerClick({50, 50});
    ASSERT_EQ(events->currentSelected(), &button->gameObject());

    // The backdrop is hit but neither it nor its parents have a widget, so this counts as a click
    // on nothing and drops the selection.
    EXPECT_EQ(events->PointerClick({500, 500}), nullptr);  // the backdrop has no widget
    EXPECT_EQ(events->currentSelected(), nullptr);
    EXPECT_FALSE(events->Click(*backdrop));
}

TEST_F(UiEventSystem, ReturnSubmitsTheSelectedButton) {
    auto* button = MakeButton("Ok", canvas, {0, 0, 100, 100});
    events->KeyDown(ui::Key::Return);  // nothing selected yet
    events->SetSelectedGameObject(&button->gameObject());
    events->KeyDown(ui::Key::Return);
    // The button stays selected, but the last Return must not reach it, so only the second of the
    // three key presses is recorded.
    button->interactable = false;
    events->KeyDown(ui::Key::Return);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
}

TEST_F(UiEventSystem, ToggleFlipsOnEachClickAndReportsChanges) {
    auto* object = MakeBox("Sound", canvas, {0, 0, 100, 100});
    object->AddComponent<ui::Image>();
    auto* toggle = object->AddComponent<ui::Toggle>();
    std::vector<bool> heard;
    toggle->onValueChanged.Add([&](bool on) { heard.push_back(on); });

    // The toggle starts off: this click turns it on and the next turns it off, which gives the
    // first two entries of heard. The click made while it is not interactable changes nothing, and
    // the final SetIsOn adds the third.
    events->PointerClick({50, 50});
    events->Click(*object);
    toggle->SetIsOn(false);  // already off: no event
    toggle->interactable = false;
    events->Click(*object);
    toggle->SetIsOn(true);   // code may still set it
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

TEST_F(UiEventSystem, SecondEventSystemRemovesItselfAndInstanceClearsOnDestroy) {
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<ui::EventSystem>();
    Frame();
    EXPECT_EQ(ui::EventSystem::Instance.get(), events);
    // Only the extra component goes; its game object stays and can still be asked for components.
    EXPECT_EQ(second->GetComponent<ui::EventSystem>(), nullptr);
    engine::Destroy(&events->gameObject());
    Frame();
    // Instance must not keep pointing at the destroyed system.
    EXPECT_FALSE(ui::EventSystem::Instance);
}

// A front button over a back one, under a holder that fills the canvas; each case stops the front
// button from taking the click in one way.
struct BlockCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; what they need comes
    // in through the two parameters.
    void (*block)(GameObject& holder, ui::Button& front);
    const char* receiver;  // who takes a pointer click on the overlap ("": nobody)
    bool directClick;      // whether a scripted click on the front button works
};

// Takes over the canvas, event system and helpers of UiEventSystem and adds one BlockCase per run.
class UiBlockedClick : public UiEventSystem, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(UiBlockedClick, FrontButtonIsPassedOverOrIgnored) {
    const BlockCase& c = GetParam();
    MakeButton("Back", canvas, {0, 0, 200, 200});
    GameObject* holder = GameObject::Create("Holder", canvas);
    // Stretched over the whole canvas with no size change, the holder has the canvas's own corner,
    // so Front lies exactly over Back. It was created after Back and is therefore in front of it.
    holder->rect.anchorMin = {0, 0};
    holder->rect.anchorMax = {1, 1};
    holder->rect.sizeDelta = {0, 0};
    ui::Button* front = MakeButton("Front", holder, {0, 0, 200, 200});
    // Applied before either click, so both see the same blocked state.
    c.block(*holder, *front);

    GameObject* clicked = events->PointerClick({100, 100});
    EXPECT_EQ(clicked ? clicked->name : "", c.receiver);
    EXPECT_EQ(events->Click(front->gameObject()), c.directClick);
    std::vector<std::string> expected;
    // Tests the first character: an empty receiver means no click is expected from the pointer.
    // The pointer click comes before the scripted one, so the expected names are added in that
    // order.
    if (*c.receiver) expected.push_back(c.receiver);
    if (c.directClick) expected.push_back("Front");
    EXPECT_EQ(clicks, expected);
}

// The cases fall into two kinds. If the front graphic cannot be hit, the click falls through to
// Back. If the graphic is hit but its button refuses, the click is swallowed and nobody gets it. A
// scripted click needs no graphic, so it works in the two cases that change only the image. A
// group with blocksRaycasts off stops the scripted click as well.
const BlockCase kBlockCases[] = {
    {"Inactive", [](GameObject&, ui::Button& f) { f.gameObject().SetActive(false); }, "Back", false},
    {"InactiveParent", [](GameObject& h, ui::Button&) { h.SetActive(false); }, "Back", false},
    {"GroupLetsClicksThrough",
     [](GameObject& h, ui::Button&) { h.AddComponent<ui::CanvasGroup>()->blocksRaycasts = false; }, "Back", false},
    {"NoRaycastTarget",
     [](GameObject&, ui::Button& f) { f.GetComponent<ui::Image>()->raycastTarget = false; }, "Back", true},
    {"GraphicDisabled",
     [](GameObject&, ui::Button& f) { f.GetComponent<ui::Image>()->SetEnabled(false); }, "Back", true},
    {"NotInteractable", [](GameObject&, ui::Button& f) { f.interactable = false; }, "", false},
    {"GroupNotInteractable",
     [](GameObject& h, ui::Button&) { h.AddComponent<ui::CanvasGroup>()->interactable = false; }, "", false},
    {"ButtonDisabled", [](GameObject&, ui::Button& f) { f.SetEnabled(false); }, "", false},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Ui, UiBlockedClick, ::testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
