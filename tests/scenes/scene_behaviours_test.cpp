// The small behaviours placed on the main scene's controls and labels, found working: the palettes, the
// countdown's mirror, the Start button's pointer state, the scene's own right-to-left translators, and the host's
// pointer that the master drags and a second device in the room sees follow.
#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainLoop.h"
#include "platform/net/room/Room.h"
#include "platform/net/room/RoomView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RichText.h"
#include "presentation/ButtonState.h"
#include "presentation/TextColorsHolder.h"
#include "presentation/TextColorsHolder1.h"
#include "scenes/Palette.h"
#include "scenes/SceneBehaviours.h"
#include "tests/support/MainGameFixture.h"
#include "tests/support/RoomDevicesFixture.h"

namespace {

constexpr const char* kRegistration = "MainCanvas/RegistrationCanvas/";

class SceneBehaviours : public testsupport::MainGameFixture {
protected:
    static engine::GameObject* At(const std::string& path) { return engine::GameObject::Find(path); }
    static ui::Text* LabelAt(const std::string& path) {
        engine::GameObject* object = At(path);
        return object ? object->GetComponent<ui::Text>() : nullptr;
    }
    void ShowForm() {
        LoadMainGame();
        ASSERT_TRUE(RunUntil([] { return At(std::string(kRegistration) + "CreateJoinRoom/PlayerForm/Name"); }, 15));
        Frame();
    }
};

TEST_F(SceneBehaviours, PalettesPaintTheirGroupsAndTheCountdownDrawsThroughItsMirror) {
    ShowForm();
    ui::Text* placeholder = LabelAt(std::string(kRegistration) + "CreateJoinRoom/PlayerForm/Email/Placeholder");
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->color, (media::Color{0.5f, 0.5f, 0.55f, 1}));
    EXPECT_EQ(LabelAt(std::string(kRegistration) + "Title")->color, scenes::palette::kGold);

    auto* holder = engine::GameObject::Find("MainCanvas/EndSessionPanel");
    ASSERT_EQ(holder, nullptr) << "the panel is hidden until the session ends";
    // The end-of-session palette, applied again after a label was painted over.
    for (const auto& child : At("MainCanvas")->children())
        if (child->name == "EndSessionPanel") holder = child.get();
    ASSERT_TRUE(holder);
    auto* colours = holder->GetComponent<TextColorsHolder>();
    ASSERT_TRUE(colours);
    ui::Text* rank = holder->FindChild("Ranks")->GetChild(0)->GetComponent<ui::Text>();
    rank->color = scenes::palette::kRed;
    colours->UpdateUITextColors();
    EXPECT_EQ(rank->color, scenes::palette::kGold);
    ASSERT_EQ(colours->TMPTextFieldsList.size(), 1u);
    EXPECT_EQ(colours->TMPTextFieldsList[0].TMPTxtFields.size(), 1u) << "the voice chat's line template is not painted";

    engine::GameObject* players = At("MainCanvas/RegistrationCanvas")->FindChild("PlayersList");
    ui::Text* countdown = players->FindChild("WaitSeconds")->GetComponent<ui::Text>();
    engine::GameObject* mirrorObject = players->FindChild("WaitSeconds/TextPro");
    ASSERT_TRUE(mirrorObject);
    auto* mirror = mirrorObject->GetComponent<ui::RichText>();
    players->SetActive(true);  // the room's player list, where it starts
    Frame();
    EXPECT_FALSE(countdown->enabled()) << "the source still draws under its mirror";
    countdown->text = "42";
    Frame();
    EXPECT_EQ(mirror->text, "42");
}

TEST_F(SceneBehaviours, TheStartButtonTellsEachPressOnceAndTheRulesAreShapedWhileHidden) {
    LoadMainGame();
    RegisterAndStart("Ada", [this] {
        engine::GameObject* start = At(std::string(kRegistration) + "PlayersList/Start");
        auto* state = start->GetComponent<ButtonState>();
        ASSERT_TRUE(state);
        const engine::Vec2 centre = ui::WorldRect(*start).center();
        ui::EventSystem::Instance->PointerDown({centre, {}});
        EXPECT_TRUE(state->isPressed());
        EXPECT_TRUE(state->isDown());
        EXPECT_FALSE(state->isDown()) << "a press is told once";
        ui::EventSystem::Instance->PointerUp({centre, {}});
        EXPECT_FALSE(state->isPressed());
        EXPECT_TRUE(state->isUp());
        EXPECT_FALSE(state->isUp());
        // The player list's title draws through its copy, which reads as the source in English.
        ui::Text* title = LabelAt(std::string(kRegistration) + "PlayersList/Title");
        ui::Text* copy = LabelAt(std::string(kRegistration) + "PlayersList/Title/Title_ArabicTranslator");
        ASSERT_TRUE(copy);
        Advance(0.1);
        EXPECT_EQ(copy->text, title->text);
        EXPECT_EQ(title->color.a, 0);
    });
    // The rules label of the hidden panel: its copy took every paragraph as it is, line for line.
    engine::GameObject* panel = nullptr;
    for (const auto& child : At("MainCanvas")->children())
        if (child->name == "RulesPanel") panel = child.get();
    ASSERT_TRUE(panel);
    ui::Text* rules = panel->FindChild("RulesBox/Rules")->GetComponent<ui::Text>();
    ui::Text* shown = panel->FindChild("RulesBox/Rules/Rules_ArabicTranslator")->GetComponent<ui::Text>();
    panel->SetActive(false);
    rules->text = "How to play\n\nTap the answer you think is right.";
    Advance(0.1);
    EXPECT_EQ(shown->text, rules->text);
}

}  // namespace


namespace {

// Ada's device (the room's master) and Bea's, each with the host's pointer as the scene builds it.
class HostPointer : public testsupport::RoomDevicesFixture {
protected:
    engine::GameObject* Device(const std::string& name, int sortingOrder, net::RoomClient* client) {
        const engine::MainLoop::AwakeDeferral wakeOnceWired;  // the view joins its device's client when it wakes
        auto* canvas = engine::GameObject::Create(name);
        auto* layout = canvas->AddComponent<ui::Canvas>();
        layout->referenceResolution = {1080, 1920};
        layout->sortingOrder = sortingOrder;
        auto* list = engine::GameObject::Create("PlayersList", canvas);
        list->rect.anchorMin = {0, 0};
        list->rect.anchorMax = {1, 1};
        engine::GameObject* pointer = scenes::AddHostPointer(*list);
        if (client) pointer->GetComponent<net::RoomView>()->client = client;
        return pointer;
    }
};

TEST_F(HostPointer, TheMastersDragMovesThePointerOnEveryDeviceOfTheRoom) {
    const int width = device::Screen::width(), height = device::Screen::height();
    device::Screen::SetSize(1080, 1920);
    engine::GameObject::Create("Events")->AddComponent<ui::EventSystem>();
    engine::GameObject* ada = Device("AdaCanvas", 1, nullptr);
    engine::GameObject* bea = Device("BeaCanvas", 0, &other);
    Advance(0.2);
    EXPECT_TRUE(ada->GetComponent<ui::Image>()->raycastTarget);
    EXPECT_FALSE(bea->GetComponent<ui::Image>()->raycastTarget) << "only the owner's pointer takes a drag";

    auto& events = *ui::EventSystem::Instance;
    const engine::Vec2 from = ui::WorldPivot(*ada);
    const engine::Vec2 to{300, 700};
    events.PointerDown({from, from});
    events.PointerDrag({to, to});
    events.PointerUp({to, to});
    EXPECT_EQ(ui::WorldPivot(*ada), to);
    Advance(0.3);
    EXPECT_EQ(ui::WorldPivot(*bea), to) << "Bea's device did not follow the master";

    // A drag to the screen's edge leaves the pointer where it was, on both devices.
    events.PointerDown({to, to});
    events.PointerDrag({{0, 900}, {0, 900}});
    events.PointerUp({{0, 900}, {0, 900}});
    Advance(0.3);
    EXPECT_EQ(ui::WorldPivot(*bea), to);

    // When Bea becomes master, her pointer takes the drags and Ada's follows.
    MakeOtherMaster();
    Advance(0.2);
    EXPECT_TRUE(bea->GetComponent<ui::Image>()->raycastTarget);
    EXPECT_FALSE(ada->GetComponent<ui::Image>()->raycastTarget);
    device::Screen::SetSize(width, height);
}

}  // namespace
