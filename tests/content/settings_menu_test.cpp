// The settings menu: the five-tap gesture, the sliding sub-menu and its views, the control lock while
// a download runs, the status line and the screens that end a download.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/APIMenuBtnHandler.h"
#include "content/UpdateAPIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/Prefs.h"
#include "platform/ui/Image.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MainGameFixture.h"

namespace {

// Drives the settings menu through its public methods and a simulated clock, then reads back which
// objects show. The tap gesture is tested on a lone handler, while the other tests load the main
// game scene and work on the manager found there. Many checks concern delayed hides, so the time
// advanced between calls is chosen to fall just before or after a due moment.
struct TapCase {
    const char* name;
    std::vector<double> gaps;  // seconds before each tap
    int raised;
    int countAfter;
};

class TapGesture : public testsupport::EngineFixture, public ::testing::WithParamInterface<TapCase> {};

// The handler compares the time between taps. A gap of 0.15 s continues the count and one of 0.3 s
// begins a new count with that tap as its first.
TEST_P(TapGesture, QuickTapsRaiseTheEventOnce) {
    auto* handler = engine::GameObject::Create("Tap")->AddComponent<APIMenuBtnHandler>();
    int raised = 0;
    handler->onTapClick.Add([&] { ++raised; });
    Frame();
    for (double gap : GetParam().gaps) {
        Advance(gap);
        handler->OnPointerClick();
        Frame();
    }
    EXPECT_EQ(raised, GetParam().raised);
    EXPECT_EQ(handler->clickCount, GetParam().countAfter);
}

// The fifth quick tap raises the event and sets the count back to 0, so a sixth leaves 1 and ten
// raise it twice. In APauseStartsAgain four taps are counted, then the late fifth restarts at 1
// and nothing is raised.
INSTANTIATE_TEST_SUITE_P(Cases, TapGesture,
                         ::testing::Values(TapCase{"FiveQuickTaps", {0.5, 0.15, 0.15, 0.15, 0.15}, 1, 0},
                                           TapCase{"ASixthTapStartsANewCount", {0.5, 0.15, 0.15, 0.15, 0.15, 0.15}, 1, 1},
                                           TapCase{"APauseStartsAgain", {0.5, 0.15, 0.15, 0.15, 0.3}, 0, 1},
                                           TapCase{"TenQuickTapsRaiseTwice",
                                                   {0.5, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class SettingsMenu : public testsupport::MainGameFixture {
protected:
    // The settings are put in order before the scene loads, because objects in it may read them as
    // they start.
    SettingsMenu() {
        io::BuildSettings::Reset();
        io::Prefs::Reload();
        LoadMainGame();
    }
    UpdateAPIManager& Manager() { return *UpdateAPIManager::Instance; }
    // A missing object counts as not shown. Only the object's own flag is read, so a hidden parent
    // makes no difference.
    bool Shown(const engine::Ref<engine::GameObject>& object) const { return object && object->activeSelf(); }
    std::vector<bool> Controls() {
        return {Manager().APIUpdateBtn->interactable, Manager().closeApiMenuBtn->interactable};
    }
};

TEST_F(SettingsMenu, TheSubMenuTogglesAndEachViewHidesItOnTheWay) {
    auto& m = Manager();
    auto* content = m.apiSettingSubMenuBtnsToMove[0].get();
    // The resting position is taken before anything slides, as every later comparison depends on
    // it.
    const float hidden = content->rect.anchoredPosition.x;
    m.APISubMenuAnimateBtnClick();
    EXPECT_EQ(m.currentApiMenuState, UpdateAPIManager::APIMenuState::SubMenu);
    Advance(0.6);
    EXPECT_GT(content->rect.anchoredPosition.x, hidden) << "slid into view";

    // Opening a view toggles the sub-menu and does not simply close it. It was out, so this call
    // sends it back, and the next view's call brings it out again. The waits of 0.6 s let each
    // slide finish.
    m.ClickOpenUpdateMenu();
    EXPECT_EQ(m.currentApiMenuState, UpdateAPIManager::APIMenuState::Update);
    EXPECT_TRUE(Shown(m.updateMenuGO));
    EXPECT_TRUE(m.APIUpdateBtn->gameObject().activeSelf());
    EXPECT_FALSE(Shown(m.selectYourContentTextGO));
    Advance(0.6);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.x, hidden) << "the view hid the sub-menu";

    m.ClickOpenContentChangeMenu();
    EXPECT_EQ(m.currentApiMenuState, UpdateAPIManager::APIMenuState::ChangeContent);
    EXPECT_FALSE(m.APIUpdateBtn->gameObject().activeSelf());
    EXPECT_TRUE(Shown(m.selectYourContentTextGO));
    Advance(0.6);
    EXPECT_GT(content->rect.anchoredPosition.x, hidden) << "a second opening shows the sub-menu again";

    m.CloseBtnClick(m.updateMenuGO.get());
    EXPECT_FALSE(Shown(m.updateMenuGO));
    EXPECT_FALSE(Shown(m.finishedTextGO));
    EXPECT_EQ(m.currentApiMenuState, UpdateAPIManager::APIMenuState::None);
}

TEST_F(SettingsMenu, TheControlsAreLockedWhileADownloadRuns) {
    auto& m = Manager();
    // This view hides the update button, which is what makes its return under the lock visible
    // below.
    m.ClickOpenContentChangeMenu();
    m.isDownloadingNow = true;
    // The flag is a plain field, so the controls can follow it only once some time has run.
    Advance(0.05);
    EXPECT_EQ(Controls(), (std::vector<bool>{false, false}));
    EXPECT_TRUE(m.APIUpdateBtn->gameObject().activeSelf()) << "the lock shows the update button again";
    m.isDownloadingNow = false;
    Advance(0.05);
    EXPECT_EQ(Controls(), (std::vector<bool>{true, true}));
}

TEST_F(SettingsMenu, ACompletedDownloadAsksForARestartAndAFailedOneDoesNot) {
    auto& m = Manager();
    m.isDownloadingNow = true;
    // The failed download comes first, while "DownloadStatus" is still absent; after the
    // successful one the key exists and its absence could no longer be checked.
    m.DownloadingCompleted(false);
    EXPECT_FALSE(m.isDownloadingNow);
    EXPECT_FALSE(Shown(m.restartScreen));
    EXPECT_FALSE(io::Prefs::HasKey("DownloadStatus"));

    m.isDownloadingNow = true;
    m.DownloadingCompleted(true);
    EXPECT_FALSE(m.isDownloadingNow);
    EXPECT_TRUE(Shown(m.restartScreen));
    EXPECT_TRUE(Shown(m.finishedTextGO));
    EXPECT_EQ(m.downProgressImgObj->GetComponent<ui::Image>()->fillAmount, 0);
    EXPECT_EQ(io::Prefs::GetString("DownloadStatus"), "Successful");
}

TEST_F(SettingsMenu, TheExtraDownloadingScreenHides1_5sAfterTheFirstCloseUnlessShownAgain) {
    auto& m = Manager();
    m.ShowExtraDownloadingScreen();
    m.CloseExtraDownloadingScreen();
    // The second close comes 1 s after the first and must not push the hide back: at 1.55 s the
    // screen is gone, though counting from the second close it would last until 2.5 s.
    Advance(1);
    m.CloseExtraDownloadingScreen();
    Advance(0.55);
    EXPECT_FALSE(Shown(m.extraDownloadingScreen)) << "1.5 s after the first close";

    m.ShowExtraDownloadingScreen();
    m.CloseExtraDownloadingScreen();
    Advance(1);
    m.ShowExtraDownloadingScreen();
    Advance(2);
    EXPECT_TRUE(Shown(m.extraDownloadingScreen)) << "showing again cancels every pending hide";
}

TEST_F(SettingsMenu, ANewStatusMessageCancelsThePreviousHide) {
    auto& m = Manager();
    m.ShowProgressMsg("first", {1, 0, 0, 1}, 1);
    Advance(0.8);
    // The first hide was due at 1 s, and at 1.3 s the label still shows. The second, started at
    // 0.8 s, is due at 1.8 s and has happened by 1.9 s. The control character in the text has to
    // be dropped before display.
    m.ShowProgressMsg("second\x01 line", {0, 1, 0, 1}, 1);
    Advance(0.5);
    EXPECT_TRUE(Shown(m.finishedTextGO)) << "the first message's hide was cancelled";
    EXPECT_EQ(m.StatusLabel()->text, "second line");
    Advance(0.6);
    EXPECT_FALSE(Shown(m.finishedTextGO));
}

TEST_F(SettingsMenu, TheServerErrorPopupOffersWhatItsCallerCanDo) {
    auto& m = Manager();
    const std::string longError(500, 'x');
    m.ResetUIOnServerFailure(longError, ServerErrorOnScreen::AutoUpdate);
    EXPECT_TRUE(Shown(m.retryFromServerErrorPopupBtn));
    EXPECT_TRUE(Shown(m.restartFromServerErrorPopupBtn));
    EXPECT_FALSE(Shown(m.closeServerErrorPopupBtn));
    const std::string& shown = m.serverErrorMsgTxt->text;
    // Counting the letter works because the popup's own wording contains no x, so the 200 found
    // all come from the 500 passed in.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 'x'), 200) << "the error text is capped: " << shown;

    // The popup is still open from the first call, so this one also has to hide the retry button
    // that the other caller had shown.
    m.ResetUIOnServerFailure("HTTP/1.1 404 Not Found", ServerErrorOnScreen::ManualUpdate);
    EXPECT_FALSE(Shown(m.retryFromServerErrorPopupBtn));
    EXPECT_TRUE(Shown(m.closeServerErrorPopupBtn));
    EXPECT_NE(m.serverErrorMsgTxt->text.find("(HTTP/1.1 404 Not Found)\n"), std::string::npos);
    m.HideServerErrorPopup();
    EXPECT_FALSE(Shown(m.serverErrorMsgPopup));
}

}  // namespace
