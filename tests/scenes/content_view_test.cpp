// The content view of the main scene: opened from the registration canvas, it lists the stored
// document's campaigns and languages, and a player's pick is stored and shown.
#include <gtest/gtest.h>

#include <string>

#include "content/UITextHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Prefs.h"
#include "platform/io/Resources.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "content/UIInterfaceText.h"
#include "content/InterfaceText.h"
#include "tests/support/MainGameFixture.h"

namespace {

// Writes a small campaign document into the data folder, loads the scene, then works the content
// view with pointer clicks and reads the outcome from the dropdowns, the stored preferences and
// the object tree. Objects are looked up by path again at each step, so one that is absent shows
// as a failed tap or a null dropdown. The last test needs no scene: it sets the built-in text
// resource against the identifier table.
const std::string kView = "MainCanvas/ContentView/";

// Two campaigns of one question each; "Beta" offers French only.
constexpr const char* kDocument = R"({"campaigns": [
  {"id": 6, "name": "Alpha", "translations": [{"language": "en"}, {"language": "ro"}],
   "questions": [{"id": 1, "translations": [{"language": "en", "text": "Q?"}, {"language": "ro", "text": "Q?"}]}]},
  {"id": 7, "name": "Beta", "translations": [{"language": "fr"}],
   "questions": [{"id": 2, "translations": [{"language": "fr", "text": "Q?"}]}]}]})";

class ContentView : public testsupport::MainGameFixture {
protected:
    // The click goes to the centre of the object's rectangle and must be taken by that very
    // object, so a control covered by another one fails here.
    static bool Tap(const std::string& path) {
        engine::GameObject* target = engine::GameObject::Find(path);
        return target && ui::EventSystem::Instance->PointerClick(ui::WorldRect(*target).center()) == target;
    }
    static ui::Dropdown* List(const std::string& name) {
        auto* object = engine::GameObject::Find(kView + name);
        return object ? object->GetComponent<ui::Dropdown>() : nullptr;
    }
};

TEST_F(ContentView, PlayerPicksACampaignFromTheRegistrationCanvas) {
    io::Files::WriteAll(data / "UpdateData" / "api_json", kDocument);
    LoadMainGame();
    const std::string open = "MainCanvas/RegistrationCanvas/Campaign";
    // The tap is itself the condition, repeated until the button exists and takes it.
    ASSERT_TRUE(RunUntil([&] { return Tap(open); }, 10)) << "no campaign button to tap";
    ASSERT_TRUE(List("CampaignDropdown") && List("LanguageDropdown"));
    EXPECT_EQ(List("CampaignDropdown")->options, (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(List("LanguageDropdown")->options, (std::vector<std::string>{"en", "ro"}));

    ASSERT_TRUE(Tap(kView + "CampaignDropdown"));
    // Rows count from 0, so row 1 is Beta.
    ASSERT_TRUE(Tap(kView + "CampaignDropdown/List/1"));
    EXPECT_EQ(io::Prefs::GetString("SelectedCampaignPrefs"), "Beta");
    // No language was tapped: picking Beta alone moves the choice to fr, the one language it
    // offers.
    EXPECT_EQ(io::Prefs::GetString("SelectedLanguagePrefs"), "fr");
    EXPECT_EQ(List("LanguageDropdown")->captionText->text, "fr");
    ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find(kView + "CampaignLoaded"); }, 3));
    ASSERT_TRUE(Tap(kView + "Close"));
    EXPECT_FALSE(engine::GameObject::Find("MainCanvas/ContentView"));
}

TEST(BuiltInInterfaceTexts, ListOneTextPerEntryOfTheScenesTable) {
    UIInterfaceText builtIn;
    const auto text = io::Resources::LoadText("Quiz/UIText");
    ASSERT_TRUE(text && io::FromJson(*text, builtIn));
    // Only the counts are compared: an identifier added to the table needs a text added to the
    // resource too.
    EXPECT_EQ(builtIn.textContent.size(), content::InterfaceTextIdentifiers().size());
}

}  // namespace
