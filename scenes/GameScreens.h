/*
 * Holds the addresses of the built interface parts so that later steps can reach them without
 * searching the scene by name. BuildGameScreens fills the struct, and the const Wire methods pass
 * its pointers on without changing it. The build must come first, because the Wire methods use
 * many of these pointers without a null test.
 */
#pragma once
// The main game's interface: header, time bar, question screen with the four answer buttons,
// progress entries, bottom block, in-game controls, rules, explanation, end-of-session panel and the
// bonus panel; and the references that tie them to the quiz components.
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class ClientManager;
class GameMngr;
class GameUIMngr;
class QuestionTimer;
class QuizLoader;
class QuizMngr;

namespace scenes {

// Copying the struct copies addresses, not objects. The pointers do not own or track what they
// point to, so they hold good just as long as the canvas and its children exist.
struct GameScreens {
    engine::GameObject* quizCanvases = nullptr;
    engine::GameObject* questionScreen = nullptr;
    engine::GameObject* questionImageHolder = nullptr;
    engine::GameObject* questionPicture = nullptr;
    engine::GameObject* videoView = nullptr;
    ui::Text* questionLabel = nullptr;
    ui::Text* categoryLabel = nullptr;
    ui::Text* timerLabel = nullptr;
    ui::Text* scoreLabel = nullptr;
    ui::Text* playersLabel = nullptr;
    ui::Text* nameLabel = nullptr;
    ui::Image* timeBar = nullptr;
    // The index is the answer slot, 0 to 3 from top to bottom.
    std::vector<engine::GameObject*> answerButtons;
    std::vector<engine::GameObject*> progressEntries;
    ui::GridLayoutGroup *answersGrid = nullptr, *progressGrid = nullptr;
    engine::GameObject* bottomBlock = nullptr;
    engine::GameObject* mapBoard = nullptr;
    engine::GameObject* mapPin = nullptr;
    std::vector<engine::GameObject*> checkPointPins;
    ui::Text* levelLabel = nullptr;
    engine::Animator* mapAnimator = nullptr;
    // Equal indexes belong to the same row of the bottom block.
    std::vector<ui::Text*> bottomNames, bottomScores;
    engine::GameObject *newGameButton = nullptr, *shareButton = nullptr, *quitButton = nullptr;
    engine::GameObject *finalScoreCaption = nullptr, *leaderboardCaption = nullptr;
    ui::Text* finalScoreValue = nullptr;
    engine::GameObject *rulesPanel = nullptr, *fadePatch = nullptr, *explanationPanel = nullptr;
    ui::Text* explanationLabel = nullptr;
    // endQuitButton is set to the same object as quitButton.
    engine::GameObject *endSessionPanel = nullptr, *starSheet = nullptr, *endQuitButton = nullptr;
    engine::GameObject *namesColumn = nullptr, *scoresColumn = nullptr, *ranksColumn = nullptr;
    engine::GameObject* bonusPanel = nullptr;
    // Not passed on by the Wire methods; BuildMainGame gives it to the content manager.
    engine::GameObject* downloadingScreen = nullptr;

    // Set the loader's categoryTextureRef before this call.
    void WireRound(QuizMngr& round, QuestionTimer& timer, QuizLoader& loader) const;
    void WireSession(GameMngr& game, ClientManager& client) const;
    void WireScreen(GameUIMngr& screen) const;
    void WireVideo(QuizMngr& round) const;
};

GameScreens BuildGameScreens(engine::GameObject& canvas);

}  // namespace scenes
