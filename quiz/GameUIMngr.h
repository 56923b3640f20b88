#pragma once
// The game screen: total score, players in the room, player name, rules panel, white fade patch,
// the bottom block of the three best players, the in-game controls and the end-of-session panel.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Text.h"
#include "quiz/Globals.h"
#include "quiz/PlayerPosData.h"

class GameUIMngr : public engine::Component {
public:
    using MovePinToNext = void(Globals::WayPointType);
    using GameTimeUp = void();

    static engine::Ref<GameUIMngr> Instance;  // a second copy removes only itself
    // Declared for the map board, which no step advances.
    static engine::Event<MovePinToNext> OnMovePinToNextPoint;
    // Static like the event above, so listeners need no instance to subscribe.
    static engine::Event<GameTimeUp> OnGameTimeUp;

    // Scene data.
    engine::Ref<engine::GameObject> botDataBlockRectT;
    std::vector<engine::Ref<ui::Text>> botDataBlockNamesTList, botDataBlockScoresTList;
    engine::Ref<engine::GameObject> questionsScreenGO, gameRulesTutoriaGO, fadeWhitePatchGO;
    engine::Ref<engine::GameObject> newGOBtn, shareBtnGo, quitBtnGo;
    engine::Ref<engine::GameObject> finalScoreTxtGO, leaderboardTxtGO;
    // Under the final-score caption on the end panel: this player's total as the leaderboard shows it.
    engine::Ref<ui::Text> finalScoreValueText;
    engine::Ref<ui::Text> totalUserScoreText, usersInGameText, userNameInPrismayScreenText, curLvlNumberTxt;
    engine::Ref<media::AudioSource> audioSource;
    std::shared_ptr<media::AudioClip> btnSound, notifictnSound, gameWinSound;
    engine::Ref<engine::Animator> mapAnimator;
    engine::Ref<engine::GameObject> pinT;
    std::vector<engine::Ref<engine::GameObject>> pinsForOpenedCheckPoinysGOArr;
    // Seconds between refreshes of the bottom block while the game runs.
    float updateBotDataDelay = 1.5f;
    // Marks this player's own row in the bottom block; other rows are white.
    media::Color curUsersColorInLeaderboard{1, 0.8f, 0.1f, 1};
    engine::Ref<engine::GameObject> starSheetGO, endSessionUIGO, gameQuitBtnGO;
    // Child i of each holder belongs to place i, so the three must keep the same child order.
    engine::Ref<engine::GameObject> miniLeaderboardNamesHolderGO, miniLeaderboardScoresHolderGO,
        miniLeaderboardRankHolderGO;

    GameUIMngr() = default;
    GameUIMngr(const GameUIMngr&) = delete;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void SetUserName(const std::string& uName);
    void ShowHideGameRules(bool activate);
    void ActivateFadeWhitePatch(bool activate);
    void ShowAddedScoreText(const std::string& oldScore, const std::string& newScore);
    void HideInGameItems();
    void ShowInGameItems();
    void StopPlayingSounds();
    engine::Routine ShowSessionEndPanel(std::vector<PlayerPosData> playerPosData);
    void UpdateDataInBotBlock(const std::vector<PlayerPosData>& top3Users);

    // Bound to controls of the scene.
    void QuitGameBtn();
    void MaximizeBtn();
    void PlayBtnSound();
    void ZoomInMap();
    engine::Routine ShowBotBlockRect(float delay);
    void GoBackToRegistration();

    bool isMiximized() const { return isMiximized_; }

private:
    void MoveBotBlock(bool raised);
    void Leave(bool isQuitting);

    // Engine time that must be passed before the next block refresh; zero lets the first one
    // through as soon as the game has started.
    float netUpdateBotDataCalcTime = 0;
    // The target position of the block, set when a move begins and not when it ends.
    bool isMiximized_ = false;
    // Separate flags, because a first call without rows uses up only the second: a later call with
    // rows can still raise the block.
    bool isBotBlockScoreShownOnce = false, isBotBlock1stTimeShown = false;
    // True until a leave request is accepted; nothing in this class sets it back.
    bool quitOnce = true;
};
