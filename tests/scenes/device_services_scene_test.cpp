// The main scene's device services as a player meets them: the result screen's Share button shares the
// screen, and the remote settings and the push client start with the scene.
#include <gtest/gtest.h>

#include "platform/device/PushNotifications.h"
#include "platform/device/ShareSheet.h"
#include "platform/io/BuildSettings.h"
#include "platform/ui/Button.h"
#include "quiz/GameMngr.h"
#include "quiz/GameUIMngr.h"
#include "tests/support/MainGameFixture.h"

namespace {

class MainSceneDeviceServices : public testsupport::MainGameFixture {
protected:
    MainSceneDeviceServices() { device::ShareSheet::Reset(); }
    ~MainSceneDeviceServices() override {
        device::ShareSheet::Reset();
        device::PushNotifications::Reset();
    }
};

TEST_F(MainSceneDeviceServices, ShareButtonSharesTheScreenAndTheServicesStartWithTheScene) {
    LoadMainGame();
    Frame();
    EXPECT_TRUE(log.Contains("No settings loaded this session; using default values."));
    EXPECT_TRUE(log.Contains("configResponse status: "));
    EXPECT_TRUE(device::PushNotifications::IsInitialized());

    // The share control as the result screen shows it.
    GameMngr::Instance->QuizCanvases->SetActive(true);
    Frame();  // the game screen starts and shows its controls
    GameUIMngr::Instance->endSessionUIGO->SetActive(true);
    GameUIMngr::Instance->shareBtnGo->SetActive(true);
    GameUIMngr::Instance->shareBtnGo->GetComponent<ui::Button>()->OnPointerClick();
    Frame();
    EXPECT_TRUE(log.Contains("Sharing Screen : My result in Quillora"));
    ASSERT_EQ(device::ShareSheet::Recorded().size(), 1u);
    EXPECT_EQ(device::ShareSheet::Recorded()[0].message, "My result in Quillora\n" + io::BuildSettings::Get("store.link"));
    EXPECT_EQ(device::ShareSheet::Recorded()[0].picture, data / "OneStepScreenshot.png");
}

}  // namespace
