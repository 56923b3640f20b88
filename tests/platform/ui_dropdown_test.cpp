// The dropdown: filling it tells no one, a player's pick through its option list does.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/MainLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"

namespace {

// Drives a dropdown from code and through its option list, and records in picks what its listeners
// hear. Values set from code update the caption silently, while a pick goes through the buttons of
// the open list and is reported if the value changed. The objects live in the loop's scenes, so
// they are unloaded while the loop still exists.
class DropdownTest : public ::testing::Test {
protected:
    DropdownTest() {
        dropdown = engine::GameObject::Create("Dropdown")->AddComponent<ui::Dropdown>();
        dropdown->captionText = engine::GameObject::Create("Caption")->AddComponent<ui::Text>();
        // Added before the options are filled in, so that a notification sent by AddOptions would
        // show up in picks.
        dropdown->onValueChanged.Add([this](int value) { picks.push_back(value); });
        dropdown->AddOptions({"en", "ro", "ar"});
    }
    ~DropdownTest() override { loop.scenes().UnloadAll(); }
    // Opens the list and clicks the option object, which is named by its row number under List. A
    // pick closes the list, so each call has to open it again. A failed ASSERT here leaves only
    // this helper, and the calling test goes on.
    void Pick(int row) {
        dropdown->OnPointerClick();
        auto* option = dropdown->gameObject().FindChild("List/" + std::to_string(row));
        ASSERT_TRUE(option);
        option->GetComponent<ui::Button>()->OnPointerClick();
    }

    engine::MainLoop loop;
    ui::Dropdown* dropdown = nullptr;
    std::vector<int> picks;
};

TEST_F(DropdownTest, SettingWithoutNotifyChangesValueAndCaptionOnly) {
    dropdown->SetValueWithoutNotify(2);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(dropdown->captionText->text, "ar");
    // There are three options, so 9 is brought down to index 2, the last one.
    dropdown->SetValueWithoutNotify(9);  // clamped
    EXPECT_EQ(dropdown->selectedText(), "ar");
    EXPECT_TRUE(picks.empty());
}

TEST_F(DropdownTest, PickFromTheListTellsListenersOnlyOfAChange) {
    Pick(1);
    EXPECT_FALSE(dropdown->IsShown());
    // Row 1 is already the value, so this pick adds nothing to picks.
    Pick(1);
    Pick(0);
    EXPECT_EQ(picks, (std::vector<int>{1, 0}));
    EXPECT_EQ(dropdown->captionText->text, "en");
}

TEST_F(DropdownTest, NotInteractableOpensNoList) {
    dropdown->interactable = false;
    dropdown->OnPointerClick();
    EXPECT_FALSE(dropdown->IsShown());
}

TEST_F(DropdownTest, ClearingEmptiesOptionsAndCaption) {
    // Starts from 1 so that the return to 0 after clearing is visible.
    dropdown->SetValueWithoutNotify(1);
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(dropdown->selectedText(), "");
    EXPECT_EQ(dropdown->captionText->text, "");
    EXPECT_TRUE(picks.empty());
}

}  // namespace

namespace {

TEST(DropdownOrder, OpenListComesInFrontOfLaterSiblings) {
    engine::MainLoop loop;
    auto* panel = engine::GameObject::Create("Panel");
    auto* dropdown = engine::GameObject::Create("Campaigns", panel)->AddComponent<ui::Dropdown>();
    engine::GameObject::Create("Languages", panel);
    dropdown->AddOptions({"Alpha", "Beta"});
    dropdown->Show();
    // Campaigns was created at index 0 with Languages after it; showing the list makes it the last
    // of the two, since later siblings draw in front.
    EXPECT_EQ(dropdown->gameObject().GetSiblingIndex(), 1);
    loop.scenes().UnloadAll();
}

}  // namespace
