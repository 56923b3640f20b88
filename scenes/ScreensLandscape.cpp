#include "scenes/ScreensLandscape.h"

#include "scenes/SceneKit.h"

namespace scenes {
namespace {

// The leaderboard's ten rows in two columns of five, ranks, names and scores side by side as in portrait.
void PlaceLeaderboard(const GameScreens& s) {
    constexpr int kRowsPerColumn = 5;
    constexpr float kRowHeight = 110, kSecondColumnX = 920;
    auto& placements = PlaceForLandscape(*s.endSessionPanel, {
                                                                 {"Ranks", 40, 250, 1, 120, 550},
                                                                 {"Names", 180, 250, 1, 520, 550},
                                                                 {"Scores", 720, 250, 1, 240, 550},
                                                             });
    for (engine::GameObject* column : {s.ranksColumn, s.namesColumn, s.scoresColumn})
        for (size_t row = 0; row < column->childCount(); ++row) {
            const int at = static_cast<int>(row);
            PlaceByShape(placements, column->GetChild(row), false, at < kRowsPerColumn ? 0 : kSecondColumnX,
                         static_cast<float>(at % kRowsPerColumn) * kRowHeight);
        }
}

}  // namespace

void PlaceScreensForLandscape(engine::GameObject& canvas, const GameScreens& s) {
    // Campaign and language side by side under the title.
    if (engine::GameObject* view = canvas.FindChild("ContentView"))
        PlaceForLandscape(*view, {
                                     {"Title", 420, 80},
                                     {"CampaignCaption", 60, 260},
                                     {"CampaignDropdown", 60, 330},
                                     {"LanguageCaption", 960, 260},
                                     {"LanguageDropdown", 960, 330},
                                     {"CampaignLoaded", 420, 560},
                                     {"Close", 660, 820},
                                 });
    // One column at full size: the update button with its notes and progress, then Reset beside Close.
    if (engine::GameObject* menu = canvas.FindChild("SettingsMenu"))
        PlaceForLandscape(*menu, {
                                     {"Title", 420, 40},
                                     {"ContentHeading", 420, 170},
                                     {"Update", 660, 300},
                                     {"Progress", 510, 520},
                                     {"Status", 460, 580},
                                     {"CampaignErrorBox", 460, 690},
                                     {"Reset", 300, 900},
                                     {"Close", 1020, 900},
                                 });
    // The text across the screen's middle, wider and shorter than in portrait, its Close under it.
    if (engine::GameObject* consent = canvas.FindChild("ConsentCanvas"))
        PlaceForLandscape(*consent, {
                                        {"TermsOfUse/TextBox", 260, 60, 1, 1400, 780},
                                        {"TermsOfUse/Close", 760, 900},
                                        {"PrivacyPolicy/TextBox", 260, 60, 1, 1400, 780},
                                        {"PrivacyPolicy/Close", 760, 900},
                                    });
    // The video larger, its controls under it; the round tutorial's box whole in the middle.
    if (engine::GameObject* tutorial = canvas.FindChild("TutorialPanel"))
        PlaceForLandscape(*tutorial, {
                                         {"GameTutorial", 240, 40, 1.3333f},
                                         {"TutorialControls", 420, 880},
                                         {"RoundTutorial", 510, 90},
                                     });
    // The wheel (with the player form over it) on the left; title, coins, Spin and its note on the right.
    PlaceForLandscape(*s.bonusPanel, {
                                         {"WheelRoom", 60, 40, 1, 940, 1000},
                                         {"PlayerForm", 80, 160},
                                         {"Title", 1040, 120, 1, 840, 120},
                                         {"Coins", 1040, 280, 1, 840, 80},
                                         {"CoinsDelta", 1040, 360, 1, 840, 70},
                                         {"Turn", 1260, 520},
                                         {"Won", 1040, 720, 1, 840, 100},
                                         {"Info", 1040, 720, 1, 840, 100},
                                     });
    // Stars and title at the top, the leaderboard in two columns, the captions over the controls at the foot.
    PlaceForLandscape(*s.endSessionPanel, {
                                              {"Stars", 760, 0},
                                              {"Title", 420, 110},
                                              {"FinalScoreCaption", 420, 810},
                                              {"LeaderboardCaption", 420, 810},
                                          });
    PlaceLeaderboard(s);
}

}  // namespace scenes
