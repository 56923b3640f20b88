// The mode buttons on the main scene's registration canvas: "Pictures" opens the picture viewer and
// Close hides it; "Quiz" opens the quiz's own registration form, whose submit hands the record to the
// question round; and both still work after the scene has reloaded around the kept registration manager.
#include <gtest/gtest.h>

#include <string>

#include "content/GDRPScreenCtrl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/io/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "quiz/QuizMngr.h"
#include "room/RegistrationMngr.h"
#include "tests/support/MainGameFixture.h"

namespace {

const std::string kModes = "MainCanvas/RegistrationCanvas/Modes/";
const std::string kViewer = "MainCanvas/RegistrationCanvas/PictureViewer";
const std::string kForm = "MainCanvas/RegistrationCanvas/QuizRegistration";

class ModeChoice : public testsupport::MainGameFixture {
protected:
    void SetUp() override {
        loop.onInput.Add([this] {
            if (escapeInNextFrame) engine::Input::PressKey(engine::KeyCode::Escape);
            escapeInNextFrame = false;
        });
        LoadMainGame();
        WaitForModeButtons();
    }

    void WaitForModeButtons() {
        ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find(kModes + "Pictures"); }, 10)) << "no mode buttons";
    }
    // Escape goes back to the start: the main scene loads again.
    void ReloadWithEscape() {
        const engine::Ref<engine::GameObject> firstCanvas(engine::GameObject::Find("MainCanvas"));
        escapeInNextFrame = true;
        ASSERT_TRUE(RunUntil([&] { return !firstCanvas; }, 5)) << "the scene did not reload";
        WaitForModeButtons();
    }

    // Shown: the object and all its parents are active (Find skips the others).
    static bool Shown(const std::string& path) { return engine::GameObject::Find(path) != nullptr; }
    // A pointer tap on the middle of the object: true when the object itself took it, so nothing covers it.
    static bool Tap(const std::string& path) {
        engine::GameObject* target = engine::GameObject::Find(path);
        return target && ui::EventSystem::Instance->PointerClick(ui::WorldRect(*target).center()) == target;
    }
    static void Type(const std::string& path, const std::string& text) {
        ASSERT_TRUE(Tap(path)) << path;
        ui::EventSystem::Instance->TextInput(text);
    }

    void ExpectPicturesOpenAndClose() {
        ASSERT_TRUE(Tap(kModes + "Pictures"));
        EXPECT_EQ(io::Prefs::GetString("SelectedMode"), "ShowThreats");
        ASSERT_TRUE(Shown(kViewer));
        for (int n = 1; n <= 6; ++n) {
            auto* picture = engine::GameObject::Find(kViewer + "/Grid/Picture" + std::to_string(n) + "/Image");
            ASSERT_TRUE(picture) << n;
            EXPECT_TRUE(picture->GetComponent<ui::Image>()->sprite) << n;
        }
        EXPECT_FALSE(Shown(kForm));
        ASSERT_TRUE(Tap(kViewer + "/Close"));
        EXPECT_FALSE(Shown(kViewer));
    }

    // Opens the form, leaves it with Back, opens it again and submits it as `name`.
    void ExpectFormSubmits(const std::string& name) {
        ASSERT_TRUE(Tap(kModes + "Quiz"));
        EXPECT_EQ(io::Prefs::GetString("SelectedMode"), "GameMode");
        ASSERT_TRUE(Shown(kForm + "/Form"));
        EXPECT_FALSE(Shown(kForm + "/WaitingApproval"));
        ASSERT_TRUE(Tap(kForm + "/Back"));
        EXPECT_FALSE(Shown(kForm));
        EXPECT_TRUE(Shown("MainCanvas/RegistrationCanvas"));

        ASSERT_TRUE(Tap(kModes + "Quiz"));
        Type(kForm + "/Form/Name", name);
        Type(kForm + "/Form/Email", "player@example.org");
        Type(kForm + "/Form/Age", "4x2");  // the age field keeps digits only
        auto* submit = engine::GameObject::Find(kForm + "/Form/Register")->GetComponent<ui::Button>();
        Advance(0.1);
        EXPECT_FALSE(submit->interactable) << "no consent yet";
        // One consent, shown in both forms.
        ASSERT_TRUE(Tap(kForm + "/Form/Consent/Toggle"));
        EXPECT_TRUE(GDRPScreenCtrl::Instance->isGDRPSelected);
        EXPECT_TRUE(GDRPScreenCtrl::Instance->consentToggle->isOn);
        Advance(0.1);
        ASSERT_TRUE(submit->interactable);
        ASSERT_TRUE(Tap(kForm + "/Form/Register"));

        const auto& handed = QuizMngr::Instance->userDetailsRef;
        ASSERT_TRUE(handed);
        EXPECT_EQ(handed, RegistrationMngr::Instance->user);
        EXPECT_EQ(handed->username, name);
        EXPECT_EQ(handed->userEmail, "player@example.org");
        EXPECT_EQ(handed->userAge, 42);
        EXPECT_FALSE(Shown(kForm));
        EXPECT_TRUE(Shown("MainCanvas/RegistrationCanvas"));
    }

    bool escapeInNextFrame = false;
};

TEST_F(ModeChoice, ModeButtonsOpenTheViewerAndTheForm) {
    ExpectPicturesOpenAndClose();
    ExpectFormSubmits("Ada");
}

TEST_F(ModeChoice, ModeButtonsStillWorkAfterTheSceneReloads) {
    const engine::Ref<RegistrationMngr> kept = RegistrationMngr::Instance;
    ASSERT_TRUE(kept);
    ASSERT_NO_FATAL_FAILURE(ReloadWithEscape());
    EXPECT_EQ(RegistrationMngr::Instance.get(), kept.get()) << "the reloaded scene's copy took the place of the kept one";
    EXPECT_FALSE(Shown(kViewer));
    EXPECT_FALSE(Shown(kForm));
    ExpectPicturesOpenAndClose();
    ExpectFormSubmits("Bea");
}

}  // namespace
