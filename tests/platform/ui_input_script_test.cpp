// Scripted input: waits, taps, typing and keys, and lines that cannot be carried out.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/InputScript.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace {

// Runs scripts of one command per line against a small canvas with a button, an input field and a
// second button that starts inactive. Parse reads the text and Attach ties the script to the
// fixture's loop, so commands are carried out as Frame and Advance move that loop on. The results
// show in the two tap counters, the field's text and the log.
class UiInputScript : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine::GameObject::Create("Events")->AddComponent<ui::EventSystem>();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        auto* button = engine::GameObject::Create("Go", canvas);
        button->AddComponent<ui::Image>();
        button->AddComponent<ui::Button>()->onClick.Add([this] { ++taps; });
        auto* field = engine::GameObject::Create("Name", canvas);
        field->AddComponent<ui::Image>();
        input = field->AddComponent<ui::InputField>();
        input->textComponent = engine::GameObject::Create("Text", field)->AddComponent<ui::Text>();
        later = engine::GameObject::Create("Later", canvas);
        later->AddComponent<ui::Image>();
        later->AddComponent<ui::Button>()->onClick.Add([this] { ++lateTaps; });
        // Inactive until a test turns it on, so waitfor has something to wait for and a plain tap
        // finds no object.
        later->SetActive(false);
    }
    engine::GameObject* canvas = nullptr;
    engine::GameObject* later = nullptr;
    ui::InputField* input = nullptr;
    int taps = 0, lateTaps = 0;
};

TEST_F(UiInputScript, RunsCommandsInOrderOnGameTime) {
    ui::InputScript::Parse("# a player\n\ntap Canvas/Go\nwait 2\ntap Canvas/Go\ntype Canvas/Name Ada \xC3\xA9\n"
                           "waitfor Canvas/Later 10\ntap Canvas/Later\nkey Escape\n")
        .Attach(loop);
    bool escapeSeen = false;
    // Remembers the key from whichever update saw it; a check after Advance would see only the
    // state the last frame left.
    loop.onUpdate.Add([&] { escapeSeen = escapeSeen || engine::Input::GetKeyDown(engine::KeyCode::Escape); });
    Frame();
    EXPECT_EQ(taps, 1);
    // Stops just short of the 2 seconds; the next 0.2 pass them, and the second tap and the typing
    // follow in the same step.
    Advance(1.9);
    EXPECT_EQ(taps, 1);
    Advance(0.2);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(input->text(), "Ada \xC3\xA9");
    // Uses up three of the ten seconds waitfor allows: the script neither gives up nor goes on to
    // the tap.
    Advance(3);
    EXPECT_EQ(lateTaps, 0);
    later->SetActive(true);
    Advance(0.1);
    EXPECT_EQ(lateTaps, 1);
    EXPECT_TRUE(escapeSeen);
    EXPECT_EQ(log.Count("Input script line"), 0);
}

TEST_F(UiInputScript, BadLinesAreReportedWithTheirNumberAndSkipped) {
    ui::InputScript::Parse("jump Canvas/Go\ntap Canvas/Missing\nwait soon\nkey Space\ntype Canvas/Go hello\n"
                           "tap Canvas/Later\nwaitfor Canvas/Later 1\ntap Canvas/Go\n")
        .Attach(loop);
    Advance(2);
    EXPECT_EQ(taps, 1);  // the last line still ran
    for (const char* expected : {"line 1: unknown command 'jump'", "line 2: no active object 'Canvas/Missing'",
                                 "line 3: wait needs a number", "line 4: unknown key 'Space'",
                                 "line 5: 'Canvas/Go' is not an input field", "line 6: no active object",
                                 "line 7: 'Canvas/Later' did not appear"})
        EXPECT_TRUE(log.Contains(expected)) << expected;
}

TEST_F(UiInputScript, TapWhenWaitsUntilTheButtonTakesTheClick) {
    later->SetActive(true);
    // The object is active but its button refuses clicks, so tapwhen has to wait for the button
    // and not just for the object.
    later->GetComponent<ui::Button>()->interactable = false;
    ui::InputScript::Parse("tapwhen Canvas/Later 5\ntap Canvas/Go\ntapwhen Canvas/Missing 1\n").Attach(loop);
    Advance(2);
    EXPECT_EQ(lateTaps, 0);
    EXPECT_EQ(taps, 0);  // the next line waits for the tap
    later->GetComponent<ui::Button>()->interactable = true;
    Advance(0.1);
    EXPECT_EQ(lateTaps, 1);
    EXPECT_EQ(taps, 1);
    // Outlasts the 1 second given to the third line, which is reached once both taps are done.
    Advance(1.5);
    EXPECT_TRUE(log.Contains("line 3: 'Canvas/Missing' could not be tapped in time"));
}

TEST_F(UiInputScript, MissingFileIsAnError) {
    EXPECT_FALSE(ui::InputScript::Load("/nonexistent/input.txt"));
    EXPECT_TRUE(log.Contains("Input script unreadable"));
}

}  // namespace
