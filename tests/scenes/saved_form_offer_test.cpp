// The saved-form offer in the main scene as shipped (no content server, the built-in content): a device that
// submitted once is offered its last form after the splash, and Yes fills the form with it.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/io/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "tests/support/MainGameFixture.h"

namespace {

class SavedFormOffer : public testsupport::MainGameFixture {};

TEST_F(SavedFormOffer, ADeviceThatSubmittedBeforeIsOfferedItsLastFormAndYesFillsIt) {
    io::Prefs::SetInt("isInitialData", 1);
    io::Prefs::SetString("SavedRegFillData",
                         R"({"userName":"Ada","userEmail":"ada@example.org","userAge":null,"userDivision":"North"})");
    LoadMainGame();
    const auto popup = [] { return engine::GameObject::Find("MainCanvas/SavedForm"); };  // shown ones only
    ASSERT_TRUE(RunUntil([&] { return popup() != nullptr; }, 15)) << "the offer never showed";
    ASSERT_TRUE(ui::EventSystem::Instance->Click(*engine::GameObject::Find("MainCanvas/SavedForm/Box/Yes")));
    Frame();
    EXPECT_EQ(popup(), nullptr);
    const std::string form = "MainCanvas/RegistrationCanvas/CreateJoinRoom/";
    const auto text = [&](const char* field) {
        return engine::GameObject::Find(form + "PlayerForm/" + field)->GetComponent<ui::InputField>()->text();
    };
    EXPECT_EQ(text("Name"), "Ada");
    EXPECT_EQ(text("Email"), "ada@example.org");
    EXPECT_EQ(text("Division"), "North");
    EXPECT_TRUE(engine::GameObject::Find(form + "Consent/Toggle")->GetComponent<ui::Toggle>()->isOn);
}

}  // namespace
