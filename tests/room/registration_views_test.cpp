// Start-up and registration views: boot, splash timing, the mode choice and the registration form.
#include <gtest/gtest.h>

#include "content/GDRPScreenCtrl.h"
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

class RegistrationViews : public testsupport::EngineFixture {
protected:
    io::TempDataFolder data;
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

TEST_F(RegistrationViews, SplashShowsForFourSeconds) {
    auto* splashCanvas = engine::GameObject::Create("Splash");
    auto* registration = engine::GameObject::Create("Registration");
    registration->SetActive(false);
    {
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
        Frame();
    }
}

TEST_F(RegistrationViews, SubmitHandsTheRecordToTheRoundOnce) {
    auto* root = engine::GameObject::Create("Registration");
    auto* mngr = root->AddComponent<RegistrationMngr>();
    auto* consent = root->AddComponent<GDRPScreenCtrl>();
    consent->isGDRPSelected = true;
    auto field = [&](const char* name, const char* text) {
        auto* f = engine::GameObject::Create(name, root)->AddComponent<ui::InputField>();
        f->SetText(text);
        return f;
    };
    mngr->nameInput = field("Name", "Ada");
    mngr->emailInput = field("Email", "ada@example.org");
    mngr->ageInput = field("Age", "forty");
    mngr->submitBtn = engine::GameObject::Create("Submit", root)->AddComponent<ui::Button>();
    std::shared_ptr<User> handed;
    rx::MessageBroker::Default().Receive<RXMsg>([&](const RXMsg& m) {
        if (m.msgID() == MSG_ID::SET_USER_STATS_ATSTART) handed = m.data().As<User>();
    }).AddTo(*mngr);
    Advance(0.05);
    EXPECT_TRUE(mngr->submitBtn->interactable);
    mngr->SubmitRegisterBtnClick();
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->username, "Ada");
    EXPECT_EQ(handed->userAge, 0);  // a non-numeric age does not stop the submit
    EXPECT_EQ(handed->totalRounds, 1);
    Advance(0.05);
    EXPECT_FALSE(mngr->submitBtn->interactable);
}

}  // namespace
