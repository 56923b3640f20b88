// What the main scene tells a player who fills its forms: what is still missing when Play takes no
// tap (and Play looks it until the form is complete), an e-mail error clear of the fields around it,
// captions that read on their buttons, and Return sending a chat line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/ChatManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/support/MainGameFixture.h"

namespace {

using engine::GameObject;

// Fills the registration form through its fields and toggle, presses Play and compares the hint
// beside it with the exact sentence expected. Two further tests walk all labels or buttons of the
// loaded scene, hidden ones included, and measure distances and colour contrast without playing.
// The last one registers a player, waits for the chat's channel and types through the event
// system, so the line travels out and back before it is looked for.
const std::string kForm = "MainCanvas/RegistrationCanvas/CreateJoinRoom/";

class FormFeedback : public testsupport::MainGameFixture {
protected:
    // Waits for the connection as well as the name field, so that no test judges the form before
    // the client is online.
    void ShowForm() {
        LoadMainGame();
        ASSERT_TRUE(RunUntil([&] { return GameObject::Find(kForm + "PlayerForm/Name") && client->IsConnected(); }, 15));
    }
    // Call only after ShowForm: the lookups are dereferenced unchecked.
    static ui::InputField& Field(const std::string& name) {
        return *GameObject::Find(kForm + "PlayerForm/" + name)->GetComponent<ui::InputField>();
    }
    // A real press and release on Play, as a finger gives it.
    void PressPlay() { testsupport::PressAndRelease(loop, *GameObject::Find(kForm + "Play")); }
};

TEST_F(FormFeedback, PlayOnAnIncompleteFormSaysWhatIsMissing) {
    ShowForm();
    // The hint starts inactive, so it is reached through its parent's children rather than by a
    // path lookup.
    GameObject* hint = GameObject::Find(kForm + "Play")->parent()->FindChild("MissingInput");
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->activeSelf()) << "nothing is said before Play is tapped";
    struct Case {
        const char *name, *email, *division;
        bool consent;
        const char* said;
    };
    // The rows run in order on the same form, and each one sets all four inputs. An address
    // without a domain, as in "ada@", counts as missing just like an empty one.
    const Case cases[] = {
        {"", "", "", false,
         "Still needed: your name, a valid e-mail address, your division and your consent to the terms."},
        {"Ada", "ada@", "North", true, "Still needed: a valid e-mail address."},
        {"Ada", "ada@example.org", "", false, "Still needed: your division and your consent to the terms."},
        {"Ada", "ada@example.org", "North", false, "Still needed: your consent to the terms."},
    };
    auto* consent = GameObject::Find(kForm + "Consent/Toggle")->GetComponent<ui::Toggle>();
    const ui::Image& playFace = *GameObject::Find(kForm + "Play")->GetComponent<ui::Image>();
    for (const Case& c : cases) {
        Field("Name").SetText(c.name);
        Field("Email").SetText(c.email);
        Field("Division").SetText(c.division);
        // A click flips the toggle, so it is given only when the state differs: the step from the
        // second row to the third clicks, the step from the third to the fourth does not.
        if (consent->isOn != c.consent) ui::EventSystem::Instance->Click(consent->gameObject());
        loop.Advance(0.1);
        PressPlay();
        EXPECT_TRUE(hint->activeSelf()) << c.said;
        EXPECT_EQ(hint->GetComponent<ui::Text>()->text, c.said);
        // The dimming shows in the drawn colour only; the image's own colour stays as the
        // reference to compare with.
        EXPECT_LT(playFace.DrawnColor().a, playFace.color.a) << c.said << ": Play looks as if it took the tap";
    }
    // The hint follows what is filled in and goes once nothing is missing; Play looks live again.
    ui::EventSystem::Instance->Click(consent->gameObject());
    // The last row lacked only the consent, so the click just made completes the form, and the
    // hint must go without another press on Play.
    Frame();
    EXPECT_FALSE(hint->activeSelf());
    loop.Advance(0.1);
    EXPECT_EQ(playFace.DrawnColor(), playFace.color);
}

TEST_F(FormFeedback, TheEmailErrorSitsClearOfTheFieldsAroundIt) {
    ShowForm();
    int forms = 0;
    for (ui::Text* label : loop.FindObjectsOfType<ui::Text>(true)) {
        GameObject& error = label->gameObject();
        if (error.name != "InvalidEmail" || !error.parent()) continue;
        ++forms;
        const engine::Rect shown = ui::WorldRect(error);
        for (const auto& sibling : error.parent()->children()) {
            if (!sibling->GetComponent<ui::InputField>()) continue;
            const engine::Rect field = ui::WorldRect(*sibling);
            // The larger difference is the vertical distance between the two, whichever lies
            // above. A field from 100 to 140 and an error from 148 to 170 give max(-70, 8) = 8,
            // which just passes; an overlap gives a negative gap.
            const float gap = std::max(field.y - shown.yMax(), shown.y - field.yMax());
            EXPECT_GE(gap, 8) << error.parent()->name << ": the error touches " << sibling->name;
        }
    }
    // Without this count the test would pass when no label of that name is found.
    EXPECT_EQ(forms, 2) << "the player form and the quiz's own registration form";
}

TEST_F(FormFeedback, EveryButtonCaptionReadsOnItsButton) {
    LoadMainGame();
    std::vector<std::string> unreadable;
    for (ui::Button* button : loop.FindObjectsOfType<ui::Button>(true)) {
        GameObject& object = button->gameObject();
        auto* face = object.GetComponent<ui::Image>();
        GameObject* caption = object.FindChild("Caption");
        auto* text = caption ? caption->GetComponent<ui::Text>() : nullptr;
        // A contrast with the face means something only where the face is opaque and the caption
        // has text; other buttons are passed over.
        if (!face || !text || text->text.empty() || face->color.a < 1) continue;
        const float contrast = media::ContrastRatio(text->color, face->color);
        if (contrast < 4.5f) unreadable.push_back(object.name + " \"" + text->text + "\" " + std::to_string(contrast));
    }
    EXPECT_TRUE(unreadable.empty()) << ::testing::PrintToString(unreadable);
}

TEST_F(FormFeedback, ReturnInTheChatFieldSendsTheLine) {
    LoadMainGame();
    RegisterAndStart("Ada");
    ChatManager* chat = ChatManager::Instance.get();
    ASSERT_TRUE(chat && RunUntil([&] { return chat->IsConnected() && !chat->ChannelName().empty(); }, 20));
    chat->OpenChatMenu();
    ui::InputField& field = *chat->msgInput;
    // Typed text and keys go to the focused field, so it is activated before either is sent.
    field.ActivateInputField();
    ui::EventSystem::Instance->TextInput("hello room");
    ui::EventSystem::Instance->KeyDown(ui::Key::Return);
    EXPECT_EQ(field.text(), "") << "the line went out";
    EXPECT_TRUE(field.isFocused()) << "ready for the next line";
    // The field empties at once, but the line reaches the message area later, hence the wait.
    EXPECT_TRUE(RunUntil([&] { return chat->allMsgTxtArea->text.find("hello room") != std::string::npos; }, 5));
}

}  // namespace
