// The lobby's player form: the submit gate, the saved form, and the e-mail check.
#include <gtest/gtest.h>

#include "content/GDRPScreenCtrl.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Prefs.h"
#include "platform/net/DeviceKey.h"
#include "platform/net/EmbeddedRoomClient.h"
#include "platform/net/Room.h"
#include "room/EmailCheck.h"
#include "room/LobbyManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolders.h"

namespace {

ui::InputField* MakeField(const std::string& name) {
    auto* field = engine::GameObject::Create(name)->AddComponent<ui::InputField>();
    field->textComponent = engine::GameObject::Create("Text", &field->gameObject())->AddComponent<ui::Text>();
    return field;
}

class LobbyForm : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        auto* managers = engine::GameObject::Create("Managers");
        lobby = managers->AddComponent<LobbyManager>();
        consent = managers->AddComponent<GDRPScreenCtrl>();
        lobby->playerNameInput = MakeField("Name");
        lobby->emailInput = MakeField("Email");
        lobby->divisionInput = MakeField("Division");
        lobby->createRoomBtn = engine::GameObject::Create("Submit")->AddComponent<ui::Button>();
        lobby->invalidTxt = engine::GameObject::Create("Invalid")->AddComponent<ui::Text>();
        lobby->invalidTxt->gameObject().SetActive(false);
        Frame();
    }
    bool SubmitEnabled() {
        Advance(0.05);
        return lobby->createRoomBtn->interactable;
    }
    io::TempDataFolder data;
    LobbyManager* lobby = nullptr;
    GDRPScreenCtrl* consent = nullptr;
};

TEST_F(LobbyForm, SubmitNeedsEveryFieldAValidAddressAndConsent) {
    consent->isGDRPSelected = true;
    lobby->playerNameInput->SetText("Ada");
    lobby->divisionInput->SetText("North");
    EXPECT_FALSE(SubmitEnabled());
    EXPECT_FALSE(lobby->invalidTxt->gameObject().activeSelf());  // an empty address shows no error
    lobby->emailInput->SetText("not an address");
    EXPECT_FALSE(SubmitEnabled());
    EXPECT_TRUE(lobby->invalidTxt->gameObject().activeSelf());
    lobby->emailInput->SetText("ada@example.org");
    EXPECT_TRUE(SubmitEnabled());
    EXPECT_FALSE(lobby->invalidTxt->gameObject().activeSelf());
    lobby->divisionInput->SetText("");
    EXPECT_FALSE(SubmitEnabled());
    lobby->divisionInput->SetText("North");
    consent->isGDRPSelected = false;
    EXPECT_FALSE(SubmitEnabled());
    consent->isGDRPSelected = true;
    lobby->regBtnPressed = true;
    EXPECT_FALSE(SubmitEnabled());
    lobby->ShowRegistrationView();  // a second player on this device can submit again
    EXPECT_TRUE(SubmitEnabled());
}

TEST_F(LobbyForm, SavedFormFillsTheFieldsAndAnUnreadableOneIsIgnored) {
    auto* holder = engine::GameObject::Create("Consent");
    auto* toggle = engine::GameObject::Create("Toggle", holder)->AddComponent<ui::Toggle>();
    lobby->gdprHolder = holder;
    io::Prefs::SetString("SavedRegFillData", R"({"userName":"Ada","userEmail":"ada@example.org","userAge":null,"userDivision":"North"})");
    lobby->UserRegistrationDataSelectionBtnClick(true);
    EXPECT_EQ(lobby->playerNameInput->text(), "Ada");
    EXPECT_EQ(lobby->divisionInput->text(), "North");
    EXPECT_TRUE(toggle->isOn);

    io::Prefs::SetString("SavedRegFillData", "{broken");
    lobby->playerNameInput->SetText("");
    lobby->UserRegistrationDataSelectionBtnClick(true);
    EXPECT_EQ(lobby->playerNameInput->text(), "");
    EXPECT_TRUE(log.Contains("Saved player form unreadable"));
}

TEST(EmailCheck, AcceptsAddressesThePatternAllowsAndBoundsLength) {
    struct Case {
        std::string address;
        bool valid;
    } cases[] = {{"ada@example.org", true},        {"a.b-c@mail.example.co", true}, {"x@10.0.0.1", true},
                 {"ada@example", false},           {"ada example.org", false},      {"@example.org", false},
                 {"ada@example.toolongtld", false}, {std::string(60, 'a') + "@" + std::string(189, 'b') + ".org", true},
                 {std::string(300, 'a') + "@example.org", false}, {std::string(100000, 'a') + "@example.org", false}};
    for (const auto& c : cases) EXPECT_EQ(ValidateEmailAddress(c.address), c.valid) << c.address.substr(0, 40);
}

// The lobby connects with the device key of the stored settings, made once: a link that presents it is this
// device, and takes over its nick name from the lobby's own connection.
TEST_F(LobbyForm, TheRoomConnectionPresentsTheStoredDeviceKey) {
    net::RoomCore core;
    net::EmbeddedRoomClient game(core);
    net::Room::SetClient(&game);
    lobby->ConnectToMasterServer();
    game.Poll();
    ASSERT_TRUE(game.IsConnected());
    const std::string key = io::Prefs::GetString(net::kDeviceKeySetting);
    EXPECT_TRUE(net::IsDeviceKey(key));
    game.SetNickName("Ada_1");
    game.JoinOrCreateRoom("Quiz_1");
    game.Poll();
    ASSERT_TRUE(game.InRoom());

    net::EmbeddedRoomClient again(core);  // the same device's next link
    again.SetDeviceKey(net::StoredDeviceKey());
    again.SetNickName("Ada_1");
    again.Connect("quillora", "1");
    again.Poll();
    again.JoinOrCreateRoom("Quiz_1");
    again.Poll();
    game.Poll();
    EXPECT_TRUE(again.InRoom());
    EXPECT_FALSE(game.IsConnected()) << "the older link of the device was dropped";
    EXPECT_EQ(io::Prefs::GetString(net::kDeviceKeySetting), key) << "written once";
    net::Room::SetClient(nullptr);
}

}  // namespace
