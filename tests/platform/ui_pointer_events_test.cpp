// Pointer presses, drags and releases: they reach the handlers at or above the pressed target, the release
// goes to the object that took the press wherever the pointer is by then, and clicks reach click handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClickEvents.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

// Checks which object hears a press, its drags and its release, and which button looks pressed
// meanwhile. AddComponent builds a Recorder without arguments, so it reaches the running test's
// list through this global pointer. The PointerEvents fixture points it at its own vector and
// resets it at the end, so a Recorder may hear events only while a fixture lives. Entries stand in
// the order of the calls, which lets one comparison check receiver, kind and sequence.
std::vector<std::string>* journal = nullptr;

// Records every pointer event it hears as "<object> <event> <x>".
class Recorder : public engine::Component,
                 public ui::PointerDownHandler,
                 public ui::PointerUpHandler,
                 public ui::DragHandler {
public:
    void OnPointerDown(const ui::PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const ui::PointerEventData& e) override { Note("up", e); }
    void OnDrag(const ui::PointerEventData& e) override { Note("drag", e); }

private:
    // Only x is kept, cut to a whole number, so the tests choose points whose x differs.
    void Note(const char* what, const ui::PointerEventData& e) {
        journal->push_back(gameObject().name + " " + what + " " + std::to_string(static_cast<int>(e.position.x)));
    }
};

class PointerEvents : public testsupport::EngineFixture {
protected:
    // The constructor body runs after the members are built and the destructor body before they
    // go, so journal never points at a vector that is not alive.
    PointerEvents() { journal = &seen; }
    ~PointerEvents() override { journal = nullptr; }

    // The area is a lower left corner and a size in the parent's space: {10, 10, 100, 100} inside
    // a panel at the origin covers 10 to 110 both ways.
    GameObject* Box(const std::string& name, GameObject* parent, engine::Rect area) {
        auto* object = GameObject::Create(name, parent);
        object->rect.anchorMin = object->rect.anchorMax = object->rect.pivot = {0, 0};
        object->rect.anchoredPosition = {area.x, area.y};
        object->rect.sizeDelta = {area.width, area.height};
        object->AddComponent<ui::Image>();
        return object;
    }
    static ui::PointerEventData At(float x, float y) { return {{x, y}, {x, y}}; }

    std::vector<std::string> seen;
    ui::EventSystem* events = GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    GameObject* canvas = [] {
        auto* object = GameObject::Create("Canvas");
        object->AddComponent<ui::Canvas>();
        return object;
    }();
};

TEST_F(PointerEvents, PressDragsAndReleaseGoToTheHandlerAboveThePressedTarget) {
    // The press at x 50 falls on the label, x 200 only on the panel, and x 650 on "Elsewhere",
    // which covers 600 to 700 and must record nothing.
    auto* panel = Box("Panel", canvas, {0, 0, 500, 500});
    panel->AddComponent<Recorder>();
    Box("Label", panel, {10, 10, 100, 100});  // no handler of its own: the panel hears for it
    Box("Elsewhere", canvas, {600, 0, 100, 100})->AddComponent<Recorder>();

    events->PointerDown(At(50, 50));
    events->PointerDrag(At(200, 50));
    events->PointerDrag(At(650, 50));  // dragged over another handler: still the panel's drag
    events->PointerUp(At(650, 50));    // released elsewhere: the panel hears the release
    events->PointerDrag(At(660, 50));  // no press: nobody drags
    EXPECT_EQ(seen, (std::vector<std::string>{"Panel down 50", "Panel drag 200", "Panel drag 650", "Panel up 650"}));
}

TEST_F(PointerEvents, APressOnNothingOrADestroyedHandlerIsDropped) {
    auto* panel = Box("Panel", canvas, {0, 0, 100, 100});
    panel->AddComponent<Recorder>();
    // Outside the panel there is no target, so neither the press nor its release is recorded.
    events->PointerDown(At(900, 900));
    events->PointerUp(At(900, 900));
    events->PointerDown(At(50, 50));
    // The panel goes while it holds the press. The drag and the release that follow must be
    // dropped and not sent to the handler that took the press.
    engine::Destroy(panel);
    Frame();
    events->PointerDrag(At(60, 50));
    events->PointerUp(At(60, 50));
    EXPECT_EQ(seen, (std::vector<std::string>{"Panel down 50"}));
}

TEST_F(PointerEvents, ClicksReachClickHandlersOfTheWidgetThatTookThem) {
    auto* button = Box("Button", canvas, {0, 0, 100, 100});
    button->AddComponent<ui::Button>();
    int clicked = 0;
    // Sits beside the Button on the same object. The Button's own onClick has no listener here, so
    // the count comes from this component alone.
    button->AddComponent<ui::ClickEvents>()->onClick.Add([&clicked] { ++clicked; });
    events->PointerClick({50, 50});
    events->Click(*button);  // scripted input clicks the same way
    events->PointerClick({500, 500});
    // One click by position and one by object; the one at (500, 500) misses the button and adds
    // nothing.
    EXPECT_EQ(clicked, 2);
}

TEST_F(PointerEvents, AWidgetHeldDownShowsPressedUntilTheRelease) {
    auto* key = Box("Key", canvas, {0, 0, 100, 100});
    key->AddComponent<ui::Button>();
    auto* locked = Box("Locked", canvas, {200, 0, 100, 100});
    locked->AddComponent<ui::Button>()->interactable = false;
    // Reads the tint anew at each call, as it changes with the events. No Frame runs before the
    // checks, so PointerDown and PointerUp have to set it themselves.
    const auto tint = [](GameObject* object) { return object->GetComponent<ui::Image>()->stateTint; };
    const media::Color pressed = key->GetComponent<ui::Button>()->pressedTint;

    events->PointerDown(At(50, 50));
    EXPECT_EQ(tint(key), pressed);
    events->PointerDrag(At(500, 50));
    EXPECT_EQ(tint(key), pressed) << "held while the pointer moves off";
    events->PointerUp(At(500, 50));
    EXPECT_EQ(tint(key), media::Color::white);
    events->PointerDown(At(250, 50));
    EXPECT_EQ(tint(locked), media::Color::white) << "a widget that takes no press shows none";
    events->PointerUp(At(250, 50));
}

}  // namespace
