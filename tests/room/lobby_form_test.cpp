// The lobby's player form: the submit gate, the saved form, and the e-mail check.
#include <gtest/gtest.h>

#include "content/CampaignsUpdateData.h"
#include "content/GDRPScreenCtrl.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/GameObject.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/Prefs.h"
#include "platform/net/room/DeviceKey.h"
#include "platform/net/room/EmbeddedRoomClient.h"
#include "platform/net/room/Room.h"
#include "room/EmailCheck.h"
#include "room/LobbyManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolders.h"

namespace {

// Drives a LobbyManager on a hand-built set of fields, button and error text, without loading the
// main scene. The form tests set the field texts, the consent flag and regBtnPressed directly, let
// time pass, and read the button and the error text back. The saved-form tests go through
// io::Prefs, under the keys SavedRegFillData and isInitialData. The room test swaps in a client of
// its own and follows the stored device key across two links to one RoomCore.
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
        // Runs a frame after the wiring, so the lobby's first frame finds its fields, button and
        // error text in place.
        Frame();
    }
    // Lets 0.05 s pass before reading the flag, because the lobby works out the button's state
    // while frames run; read straight after SetText, it could still show the state before the
    // change.
    bool SubmitEnabled() {
        Advance(0.05);
        return lobby->createRoomBtn->interactable;
    }
    io::TempDataFolder data;
    LobbyManager* lobby = nullptr;
    GDRPScreenCtrl* consent = nullptr;
};

// Starts from an incomplete form and changes one condition at a time, so a failed line names what
// should have blocked the button: an empty address, a malformed one, an empty division, consent
// withdrawn, or a form already sent.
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
    // The toggle is reached through its parent: the lobby is handed only gdprHolder and has to
    // find the toggle below it.
    auto* toggle = engine::GameObject::Create("Toggle", holder)->AddComponent<ui::Toggle>();
    lobby->gdprHolder = holder;
    io::Prefs::SetString("SavedRegFillData", R"({"userName":"Ada","userEmail":"ada@example.org","userAge":null,"userDivision":"North"})");
    lobby->UserRegistrationDataSelectionBtnClick(true);
    EXPECT_EQ(lobby->playerNameInput->text(), "Ada");
    EXPECT_EQ(lobby->divisionInput->text(), "North");
    EXPECT_TRUE(toggle->isOn);

    io::Prefs::SetString("SavedRegFillData", "{broken");
    // The name still holds Ada from the first half; it is emptied so that a refused record can be
    // told from one that was filled in again.
    lobby->playerNameInput->SetText("");
    lobby->UserRegistrationDataSelectionBtnClick(true);
    EXPECT_EQ(lobby->playerNameInput->text(), "");
    EXPECT_TRUE(log.Contains("Saved player form unreadable"));
}

TEST_F(LobbyForm, SavedFormIsOfferedAfterAFirstSubmitWithPlayableContentAndASavedForm) {
    enum class Content { BuiltIn, ServerWithCampaign, ServerWithNoCampaign, ServerWithNoDocument };
    struct Case {
        const char* what;
        int initialData;  // -1: never stored
        bool savedForm;
        Content content;
        bool offered;
        bool submitted = false;  // the form was sent in this scene already
    } cases[] = {
        {"shipped default: no content server, built-in content", 1, true, Content::BuiltIn, true},
        {"a downloaded campaign", 1, true, Content::ServerWithCampaign, true},
        {"no submit yet", -1, true, Content::BuiltIn, false},
        {"no submit yet, stored 0", 0, true, Content::ServerWithCampaign, false},
        {"no saved form", 1, false, Content::BuiltIn, false},
        {"a content server whose document lists no campaign", 1, true, Content::ServerWithNoCampaign, false},
        {"a content server and no document held", 1, true, Content::ServerWithNoDocument, false},
        {"the player submitted before the offer came", 1, true, Content::BuiltIn, false, true},
    };
    lobby->registrationDataFillPopup = engine::GameObject::Create("SavedForm");
    auto* parser = lobby->gameObject().AddComponent<UpdateDataParser>();
    for (const auto& c : cases) {
        // Wipes the settings for each row, so a row with initialData -1 or without a saved form
        // finds the key absent and not the value of the row before.
        io::Prefs::DeleteAll();
        if (c.initialData >= 0) io::Prefs::SetInt("isInitialData", c.initialData);
        if (c.savedForm) io::Prefs::SetString("SavedRegFillData", R"({"userName":"Ada","userEmail":"a@b.org","userAge":null,"userDivision":"N"})");
        io::BuildSettings::Override("content.server", c.content == Content::BuiltIn ? "" : "http://127.0.0.1:9");
        auto document = std::make_shared<CampaignsUpdateData>();
        if (c.content == Content::ServerWithCampaign) document->campaigns.emplace_back().name = "Quiz";
        // A null document and a document with an empty campaign list are separate cases, and both
        // refuse the offer when a content server is set. The built-in rows also pass an empty
        // list, which must not count against them.
        parser->SetCampaignsUpdateData(c.content == Content::ServerWithNoDocument ? nullptr : document);
        // Starts the popup in the opposite of the expected state, so a check that does nothing
        // fails in every row: an offered popup has to be shown, a refused one has to be hidden.
        lobby->registrationDataFillPopup->SetActive(!c.offered);
        lobby->regBtnPressed = c.submitted;
        lobby->CheckIfCanLoadUserRegData();
        EXPECT_EQ(lobby->registrationDataFillPopup->activeSelf(), c.offered) << c.what;
    }
    io::BuildSettings::Override("content.server", "");
}

// The last three rows probe the length: 60 + 1 + 189 + 4 = 254 characters pass, while 312 and
// 100012 are refused. A numeric host passes, and an ending of ten letters does not.
TEST(EmailCheck, AcceptsAddressesThePatternAllowsAndBoundsLength) {
    struct Case {
        std::string address;
        bool valid;
    } cases[] = {{"ada@example.org", true},        {"a.b-c@mail.example.co", true}, {"x@10.0.0.1", true},
                 {"ada@example", false},           {"ada example.org", false},      {"@example.org", false},
                 {"ada@example.toolongtld", false}, {std::string(60, 'a') + "@" + std::string(189, 'b') + ".org", true},
                 {std::string(300, 'a') + "@example.org", false}, {std::string(100000, 'a') + "@example.org", false}};
    // The address is cut to 40 characters in the message, or a failure of the longest row would
    // print 100012 of them.
    for (const auto& c : cases) EXPECT_EQ(ValidateEmailAddress(c.address), c.valid) << c.address.substr(0, 40);
}

// The lobby connects with the device key of the stored settings, made once: a link that presents it is this
// device, and takes over its nick name from the lobby's own connection.
TEST_F(LobbyForm, TheRoomConnectionPresentsTheStoredDeviceKey) {
    // Both clients refer to this core, so it is declared before them and outlives them.
    net::RoomCore core;
    net::EmbeddedRoomClient game(core);
    net::Room::SetClient(&game);
    lobby->ConnectToMasterServer();
    // This fixture does not poll the client with the frames, so each request needs a Poll() by
    // hand before its result can be checked.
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
    // The older client learns that its link is gone only when it is polled after the newer one has
    // connected.
    game.Poll();
    EXPECT_TRUE(again.InRoom());
    EXPECT_FALSE(game.IsConnected()) << "the older link of the device was dropped";
    EXPECT_EQ(io::Prefs::GetString(net::kDeviceKeySetting), key) << "written once";
    // Takes the local client out of net::Room before it goes out of scope, which would otherwise
    // leave a dangling pointer there.
    net::Room::SetClient(nullptr);
}

}  // namespace
