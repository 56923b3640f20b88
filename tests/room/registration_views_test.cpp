// Start-up and registration views: boot, splash timing, the mode choice and the registration form.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/GDRPScreenCtrl.h"
#include "platform/device/SleepSetting.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Prefs.h"
#include "platform/rx/MessageBroker.h"
#include "quiz/RXMsg.h"
#include "room/RegistrationMngr.h"
#include "room/ReloadMainScene.h"
#include "room/SplashLoader.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolders.h"

namespace {

// Builds the start-up views from bare objects and checks them in the order a player meets them:
// boot scene, splash, mode choice, registration form. A form test creates the form, fills it, lets
// a little time pass so the submit button is worked out again, and then submits. The resulting
// User record travels as an RXMsg over the default MessageBroker and lands in handed, where the
// test reads it. The form helper subscribes to the broker on each call, so a test calls it at most
// once.
class RegistrationViews : public testsupport::EngineFixture {
protected:
    io::TempDataFolder data;

    // The registration form on its canvas, consent given; the records it hands to the round land in `handed`.
    RegistrationMngr& Form() {
        auto* root = engine::GameObject::Create("Registration");
        auto* mngr = root->AddComponent<RegistrationMngr>();
        root->AddComponent<GDRPScreenCtrl>()->isGDRPSelected = true;
        engine::GameObject* canvas = engine::GameObject::Create("Canvas", root);
        engine::GameObject* view = engine::GameObject::Create("Form", canvas);
        mngr->registrationCanvas = canvas;
        mngr->registrationView = view;
        auto field = [&](const char* name) {
            return engine::GameObject::Create(name, view)->AddComponent<ui::InputField>();
        };
        mngr->nameInput = field("Name");
        mngr->emailInput = field("Email");
        mngr->ageInput = field("Age");
        mngr->submitBtn = engine::GameObject::Create("Submit", view)->AddComponent<ui::Button>();
        rx::MessageBroker::Default().Receive<RXMsg>([this](const RXMsg& m) {
            // The broker carries every kind of RXMsg, so the id is checked before the data is read
            // as a User.
            if (m.msgID() == MSG_ID::SET_USER_STATS_ATSTART) handed.push_back(m.data().As<User>());
        }).AddTo(*mngr);
        return *mngr;
    }
    static void Fill(RegistrationMngr& form, const char* name, const char* email, const char* age) {
        form.nameInput->SetText(name);
        form.emailInput->SetText(email);
        form.ageInput->SetText(age);
    }

    std::vector<std::shared_ptr<User>> handed;
};

TEST_F(RegistrationViews, BootLoadsTheMainSceneOnce) {
    int builds = 0;
    loop.scenes().Register("Boot", [](engine::Scene&) { engine::GameObject::Create("Boot")->AddComponent<ReloadMainScene>(); });
    loop.scenes().Register("Trevanne_MainGame", [&](engine::Scene&) { ++builds; });
    loop.scenes().LoadScene("Boot");
    Advance(1);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(loop.scenes().activeScene().name(), "Trevanne_MainGame");
}

TEST_F(RegistrationViews, TheScreenIsKeptAwakeFromStartUp) {
    // Clears the setting first, so a value left by an earlier test cannot satisfy the check.
    device::SleepSetting::Reset();
    Form();
    Frame();
    EXPECT_TRUE(device::SleepSetting::screenKeptAwake());
    EXPECT_TRUE(log.Contains("Device: the screen is kept awake (no screen to apply it to)"));
    device::SleepSetting::Reset();
}

// Looks at both sides of the 4 s mark: at 3.9 s the splash is still up, at 4.1 s the two canvases
// have changed places.
TEST_F(RegistrationViews, SplashShowsForFourSeconds) {
    auto* splashCanvas = engine::GameObject::Create("Splash");
    auto* registration = engine::GameObject::Create("Registration");
    registration->SetActive(false);
    {
        // Holds back the loader's waking until this scope closes, by which time both canvases are
        // assigned.
        engine::MainLoop::AwakeDeferral building;
        auto* splash = engine::GameObject::Create("Loader")->AddComponent<SplashLoader>();
        splash->splashCanvas = splashCanvas;
        splash->registrationCanvas = registration;
    }
    Advance(3.9);
    EXPECT_TRUE(splashCanvas->activeSelf());
    EXPECT_FALSE(registration->activeSelf());
    Advance(0.2);
    EXPECT_FALSE(splashCanvas->activeSelf());
    EXPECT_TRUE(registration->activeSelf());
}

// An empty mode opens the form just as GameMode does, and an unknown mode opens neither view. Both
// canvases start hidden, so whatever is active afterwards was opened by SetupGameMode.
TEST_F(RegistrationViews, ModeChoiceOpensTheFormOrTheViewer) {
    struct Case {
        const char* mode;
        bool form, viewer;
    } cases[] = {{"", true, false}, {"GameMode", true, false}, {"ShowThreats", false, true}, {"Other", false, false}};
    for (const auto& c : cases) {
        auto* root = engine::GameObject::Create(std::string("Views") + c.mode);
        engine::GameObject* canvas = engine::GameObject::Create("Canvas", root);
        engine::GameObject* viewer = engine::GameObject::Create("Viewer", root);
        canvas->SetActive(false);
        viewer->SetActive(false);
        auto* mngr = root->AddComponent<RegistrationMngr>();
        mngr->registrationCanvas = canvas;
        mngr->threatsViewCanvas = viewer;
        io::Prefs::SetString("SelectedMode", c.mode);
        mngr->SetupGameMode();
        EXPECT_EQ(canvas->activeSelf(), c.form) << c.mode;
        EXPECT_EQ(viewer->activeSelf(), c.viewer) << c.mode;
        engine::Destroy(root);
        // Lets a frame pass after the destroy, so this row's manager is gone before the next row
        // adds its own.
        Frame();
    }
}

// The age is left as a word on purpose: the form still counts as complete, and the record carries
// 0 for it. After the submit the button goes off although the fields are still filled, which keeps
// a second press from sending the record again.
TEST_F(RegistrationViews, SubmitHandsTheRecordToTheRoundOnce) {
    RegistrationMngr& form = Form();
    Fill(form, "Ada", "ada@example.org", "forty");
    Advance(0.05);
    EXPECT_TRUE(form.submitBtn->interactable);
    form.SubmitRegisterBtnClick();
    ASSERT_EQ(handed.size(), 1u);
    ASSERT_TRUE(handed[0]);
    EXPECT_EQ(handed[0]->username, "Ada");
    EXPECT_EQ(handed[0]->userAge, 0);  // a non-numeric age does not stop the submit
    EXPECT_EQ(handed[0]->totalRounds, 1);
    Advance(0.05);
    EXPECT_FALSE(form.submitBtn->interactable);
}

// Submitting hides the canvas and blocks the button; opening the form through SetupGameMode has to
// undo both. Two records at the end show that the second submit went out by itself, with Bea's own
// values.
TEST_F(RegistrationViews, APlayerWhoComesBackToTheFormCanSubmitAgain) {
    RegistrationMngr& form = Form();
    Fill(form, "Ada", "ada@example.org", "40");
    Advance(0.05);
    form.SubmitRegisterBtnClick();
    EXPECT_FALSE(form.registrationCanvas->activeSelf());

    form.SetupGameMode();  // the mode choice opens the form again
    EXPECT_TRUE(form.registrationCanvas->activeSelf());
    Fill(form, "Bea", "bea@example.org", "35");
    Advance(0.05);
    EXPECT_TRUE(form.submitBtn->interactable);
    form.SubmitRegisterBtnClick();
    ASSERT_EQ(handed.size(), 2u);
    ASSERT_TRUE(handed[1]);
    EXPECT_EQ(handed[1]->username, "Bea");
    EXPECT_EQ(handed[1]->userAge, 35);
    Advance(0.05);
    EXPECT_FALSE(form.submitBtn->interactable);
}

}  // namespace
