/*
 * Builds the quiz interface under one canvas, then connects it to the components that run the
 * game. BuildGameScreens makes the objects section by section and collects pointers to them in a
 * GameScreens value; the Wire methods copy those pointers into the round, session and screen
 * components and attach the click handlers. Creation order matters, because later siblings are
 * drawn over earlier ones: background, quiz canvases, then overlays. WireRound, WireScreen and
 * WireVideo append list entries, handlers or components, so a second call on the same objects
 * would double them.
 */
#include "scenes/GameScreens.h"

#include "platform/engine/Animator.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/TweenFactories.h"
#include "presentation/CheckUpdateVideo.h"
#include "presentation/Rotate.h"
#include "quiz/AnswerButton.h"
#include "quiz/GameMngr.h"
#include "quiz/GameUIMngr.h"
#include "quiz/OnMapMoveFinishMsg.h"
#include "quiz/PlayerMovement.h"
#include "quiz/QuestionTimer.h"
#include "quiz/QuizLoader.h"
#include "quiz/QuizMngr.h"
#include "room/ClientManager.h"
#include "scenes/Artwork.h"
#include "scenes/BonusWheelScreen.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using namespace palette;

// A square of `size` at the middle of the parent's left (side 0) or right (side 1) edge, `inset` from it.
engine::GameObject* AtEdge(const std::string& name, engine::GameObject* parent, float side, float inset, float size) {
    auto* object = engine::GameObject::Create(name, parent);
    // Anchors and pivot share one point, so the inset runs from edge to edge and the square
    // follows the parent when it is resized. On a 900 wide button, side 1 with inset 20 and size
    // 80 covers x 800 to 880.
    object->rect.anchorMin = object->rect.anchorMax = object->rect.pivot = {side, 0.5f};
    object->rect.sizeDelta = {size, size};
    object->rect.anchoredPosition = {side == 0 ? inset : -inset, 0};
    return object;
}

// Placed by the answer grid.
engine::GameObject* AnswerButtonObject(engine::GameObject* parent, int slot) {
    auto* button = Box(std::to_string(slot), parent, 0, 0, 900, 130);
    AddImage(*button, kWhite, Artwork::RoundedPanel());
    button->AddComponent<ui::Button>();
    // Held to the button's left and right edges and middle, so they stay inside whatever cell the grid gives.
    auto* letter = AtEdge("ImgCircleText", button, 0, 20, 100);
    AddImage(*letter, kSky, Artwork::Disc());
    AddLabel(*letter, Caption{AnswerButton::LetterIdentifier(slot)}, 48, kWhite);
    auto* text = Fill("AnswerText", button);
    // On a stretched rectangle a negative sizeDelta trims the size. On a 900 wide button the text
    // is 640 wide and, moved 10 to the right, spans x 140 to 780: 20 clear of the letter disc,
    // which ends at 120, and 20 clear of the tick and cross, which begin at 800.
    text->rect.sizeDelta = {-260, 0};
    text->rect.anchoredPosition = {10, 0};
    auto* label = AddLabel(*text, "", 40, kInk, ui::TextAnchor::MiddleLeft);
    label->resizeTextMinSize = 20;
    label->resizeTextMaxSize = 40;
    // Tick and cross share one place and both start hidden; showing both would draw the cross over
    // the tick.
    AddImage(*Hidden(AtEdge("smallTickImg", button, 1, 20, 80)), kGreen, Artwork::Tick());
    AddImage(*Hidden(AtEdge("smallCrossImg", button, 1, 20, 80)), kRed, Artwork::Cross());
    return button;
}

// The map board's chip in the header: the level reached of its check points, a pin, and the zoom clip whose end
// is told to the broker.
void BuildMapBoard(GameScreens& s, engine::GameObject* header) {
    s.mapBoard = Box("MapBoard", header, 870, 35, 105, 80);
    AddImage(*s.mapBoard, kInk, Artwork::RoundedPanel());
    s.mapBoard->AddComponent<ui::Button>();
    s.levelLabel = Label("Level", s.mapBoard, "0/0", 32, kGold);
    s.mapPin = Hidden(Box("Pin", s.mapBoard, 40, 5, 25, 25));
    AddImage(*s.mapPin, kRed, Artwork::Disc());
    // The pins stand at x 15, 45 and 75, so the last one ends at 90, inside the 105 wide board.
    for (int i = 0; i < 3; ++i)
        s.checkPointPins.push_back(Hidden(Box("CheckPoint" + std::to_string(i), s.mapBoard, 15 + 30.0f * i, 60, 15, 15)));
    s.mapAnimator = s.mapBoard->AddComponent<engine::Animator>();
    // Matches the 0.6 second punch that WireScreen starts on the board with the zoom, so the two
    // movements end together.
    s.mapAnimator->clipLength = 0.6f;
    // The clip's end handler keeps a checked reference, so a clip that ends after the component is
    // gone does nothing.
    engine::Ref<OnMapMoveFinishMsg> finish(s.mapBoard->AddComponent<OnMapMoveFinishMsg>());
    s.mapAnimator->onClipEnd = [finish] {
        if (finish) finish->OnMapMoveFinish();
    };
}

void BuildHeader(GameScreens& s, engine::GameObject* parent) {
    auto* header = Box("Header", parent, 0, 0, 1080, 150);
    s.nameLabel = AddLabel(*Box("PlayerName", header, 40, 30, 400, 90), "", 40, kWhite, ui::TextAnchor::MiddleLeft);
    // BuildMainGame finds the header as this label's parent when it places the music button, so
    // the label must stay a direct child of the header.
    s.scoreLabel = AddLabel(*Box("TotalScore", header, 440, 20, 200, 110), "0", 72, kGold);
    s.playersLabel = AddLabel(*Box("Players", header, 980, 30, 80, 90), "1", 40, kWhite, ui::TextAnchor::MiddleRight);
    BuildMapBoard(s, header);
    auto* barBack = Box("TimeBar", parent, 40, 165, 1000, 26);
    AddImage(*barBack, {1, 1, 1, 0.2f}, Artwork::RoundedPanel());
    // Stretched over the bar's back; WireSession hands this image to GameMngr as the progress bar.
    s.timeBar = AddImage(*Fill("Fill", barBack), kGold, Artwork::RoundedPanel());
}

void BuildQuestionScreen(GameScreens& s, engine::GameObject* parent) {
    s.questionScreen = Hidden(Box("QuestionScreen", parent, 0, 210, 1080, 1300));
    s.timerLabel = AddLabel(*Box("QuestionTimer", s.questionScreen, 415, 0, 250, 70), "00:20", 52, kGold);
    // The picture and the video share this holder, so moving or hiding it acts on both at once.
    s.questionImageHolder = Box("QuestionImageHolder", s.questionScreen, 340, 80, 400, 300);
    s.questionPicture = Box("QuestionPicture", s.questionImageHolder, 0, 0, 400, 300);
    AddImage(*s.questionPicture, kWhite)->preserveAspect = true;
    s.questionPicture->AddComponent<ui::Button>();
    // It has the picture's own box and comes later in order, so it covers the picture while it is
    // shown.
    s.videoView = Hidden(Box("QuestionVideo", s.questionImageHolder, 0, 0, 400, 300));
    AddImage(*s.videoView, kWhite)->preserveAspect = true;
    // The question's category under the picture: a campaign's own pictures carry no name.
    s.categoryLabel = AddLabel(*Box("CategoryName", s.questionScreen, 60, 384, 960, 50), "", 34, kGold);
    s.questionLabel = AddLabel(*Box("QuestionText", s.questionScreen, 60, 440, 960, 190), "", 46, kWhite);
    s.questionLabel->resizeTextForBestFit = true;
    s.questionLabel->resizeTextMinSize = 24;
    s.questionLabel->resizeTextMaxSize = 46;
    // The screen is the answers' grid; its padding places them (the layout records set it) and the
    // timer, picture, category and question keep their own places.
    for (auto* placed : {&s.timerLabel->gameObject(), s.questionImageHolder, &s.categoryLabel->gameObject(),
                         &s.questionLabel->gameObject()})
        placed->AddComponent<ui::LayoutElement>();
    s.answersGrid = s.questionScreen->AddComponent<ui::GridLayoutGroup>();
    // The question text ends at 440 + 190 = 630, so the answers start 10 below it. Four rows of
    // 130 with three gaps of 30 take 610 and end at 1250, inside the screen's 1300. A fifth answer
    // or a taller cell would run past the foot.
    s.answersGrid->padding.top = 640;
    s.answersGrid->cellSize = {900, 130};
    s.answersGrid->spacing = {0, 30};
    s.answersGrid->childAlignment = ui::TextAnchor::UpperCenter;
    s.answersGrid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    s.answersGrid->constraintCount = 1;
    // Creation order is the grid's order, so slot 0 is the top answer and the index in
    // answerButtons equals the slot.
    for (int slot = 0; slot < 4; ++slot) s.answerButtons.push_back(AnswerButtonObject(s.questionScreen, slot));
}

void BuildProgress(GameScreens& s, engine::GameObject* parent) {
    // The counters fill a grid over the whole screen; its padding places them (the layout records set it).
    auto* grid = Fill("CategoryProgress", parent);
    s.progressGrid = grid->AddComponent<ui::GridLayoutGroup>();
    // On a 1080 by 1920 screen this leaves a strip 1000 wide and 150 high, exactly one row of
    // cells. Six entries need 6 * 100 + 5 * 40 = 800, so they fit without wrapping.
    s.progressGrid->padding = {40, 40, 1530, 240};
    s.progressGrid->cellSize = {100, 150};
    s.progressGrid->spacing = {40, 0};
    for (int i = 0; i < 6; ++i) {
        auto* entry = Hidden(Box("Progress" + std::to_string(i), grid, 0, 0, 100, 150));
        AddImage(*Box("characterImg", entry, 0, 0, 100, 100), kWhite);
        // The counter keeps to the cell's foot whatever size the layout gives it.
        auto* counter = Box("questCounterTxt", entry, 0, 110, 100, 40);
        // Box placed the counter for its own anchors. Once these change, the old position means
        // something else, so the next line resets it to zero.
        counter->rect.anchorMin = counter->rect.anchorMax = counter->rect.pivot = {0.5f, 0};
        counter->rect.anchoredPosition = {0, 0};
        AddLabel(*counter, "0", 36, kWhite);
        s.progressEntries.push_back(entry);
    }
}

void BuildBottomBlock(GameScreens& s, engine::GameObject* parent) {
    s.bottomBlock = engine::GameObject::Create("BottomBlock", parent);
    s.bottomBlock->rect.anchorMin = s.bottomBlock->rect.anchorMax = {0.5f, 0};
    s.bottomBlock->rect.sizeDelta = {1000, 400};
    // With a centred pivot, half the height is 200, so a centre 147 below the screen's foot leaves
    // a strip 53 high in view. The first row of names starts 70 down and stays out of sight until
    // the block is raised.
    s.bottomBlock->rect.anchoredPosition = {0, -147};
    AddImage(*s.bottomBlock, {0.14f, 0.2f, 0.4f, 0.95f}, Artwork::RoundedPanel());
    s.bottomBlock->AddComponent<ui::Button>();
    for (int i = 0; i < 3; ++i) {
        // Rows start at 70, 170 and 270, so the last one ends at 360, inside the block's 400. A
        // name and its score are pushed in the same pass, which keeps equal indexes on the same
        // row.
        const float y = 70 + i * 100.0f;
        s.bottomNames.push_back(AddLabel(*Hidden(Box("Name" + std::to_string(i), s.bottomBlock, 60, y, 600, 90)), "",
                                         40, kWhite, ui::TextAnchor::MiddleLeft));
        s.bottomScores.push_back(AddLabel(*Hidden(Box("Score" + std::to_string(i), s.bottomBlock, 700, y, 240, 90)),
                                          "", 40, kWhite, ui::TextAnchor::MiddleRight));
    }
}

// On the end-of-session panel, which shows them over everything else: one row of New game, Share and
// the one Quit, with the captions above it. The game screen shows the row when it starts, so it is there
// whenever the panel opens.
void BuildControls(GameScreens& s, engine::GameObject* parent, engine::GameObject* gameScreen) {
    // The row and its buttons are hidden separately: a button shows once the row, the button
    // itself and the end-of-session panel around them are all active.
    auto* controls = Hidden(Box("InGameControls", parent, 0, 1700, 1080, 200));
    // BuildOverlays passes the whole canvas as gameScreen, so this component sits outside the
    // hidden row it is given. On the row itself it would be inactive together with it.
    gameScreen->AddComponent<PlayerMovement>()->playerUIControls = controls;
    s.newGameButton = Hidden(Box("NewGame", controls, 60, 60, 300, 110));
    AddButton(*s.newGameButton, kSky, Caption{"newGameBtnTxt"}, 40, kWhite);
    s.shareButton = Hidden(Box("Share", controls, 390, 60, 300, 110));
    AddButton(*s.shareButton, kSky, Caption{"shareBtnTxt"}, 40, kWhite);
    s.quitButton = Hidden(Box("Quit", controls, 720, 60, 300, 110));
    AddButton(*s.quitButton, kRed, Caption{"quitBtnTxt"}, 40, kWhite);
    s.finalScoreCaption = Hidden(Box("FinalScoreCaption", parent, 0, 1440, 1080, 60));
    AddLabel(*s.finalScoreCaption, Caption{"finalScoreTxt"}, 36, kGold);
    // The number on the caption's line, right of its centred text.
    s.finalScoreValue = AddLabel(*Box("Value", s.finalScoreCaption, 700, 0, 300, 60), "", 44, kWhite,
                                 ui::TextAnchor::MiddleLeft);
    // Takes the same place as the final score caption, so the two are alternatives and would
    // overlap if shown together.
    s.leaderboardCaption = Hidden(Box("LeaderboardCaption", parent, 0, 1440, 1080, 60));
    AddLabel(*s.leaderboardCaption, Caption{"leaderboardTxt"}, 36, kGold);
    // Both fields name the same object. WireScreen compares them before it attaches the quit
    // action, so one tap does not quit twice.
    s.endQuitButton = s.quitButton;
}

// The calls run from bottom to top: each panel is added to the canvas after the ones it may cover,
// and the downloading screen comes last. BuildMainGame later moves some of these panels to fit the
// chats in between.
void BuildOverlays(GameScreens& s, engine::GameObject* canvas) {
    s.fadePatch = Hidden(Fill("FadeWhitePatch", canvas));
    // The patch fills the canvas, so it must let raycasts through or it would swallow the taps
    // meant for the screens below.
    AddImage(*s.fadePatch, {1, 1, 1, 0.06f})->raycastTarget = false;

    s.rulesPanel = Hidden(Fill("RulesPanel", canvas));
    AddImage(*s.rulesPanel, kShade);
    Label("Rules", Box("RulesBox", s.rulesPanel, 90, 500, 900, 900),
          Caption{"rulesTxt"}, 44, kWhite);

    s.explanationPanel = Hidden(Box("ExplanationPanel", canvas, 90, 1200, 900, 420));
    AddImage(*s.explanationPanel, kWhite, Artwork::RoundedPanel());
    s.explanationLabel = Label("Explanation", Box("Text", s.explanationPanel, 40, 30, 820, 360), "", 36, kInk);

    // Opaque: the game screen's header and bottom block do not show through.
    s.endSessionPanel = Hidden(Fill("EndSessionPanel", canvas));
    AddImage(*s.endSessionPanel, {0.05f, 0.08f, 0.18f, 1});
    AddLabel(*Box("Title", s.endSessionPanel, 0, 160, 1080, 120), Caption{"leaderboardTxt"}, 64, kGold);
    // The three columns share their top edge and the row pitch used below, so the children at the
    // same index in each column make one line of the table.
    s.ranksColumn = Box("Ranks", s.endSessionPanel, 80, 320, 120, 1100);
    s.namesColumn = Box("Names", s.endSessionPanel, 220, 320, 520, 1100);
    s.scoresColumn = Box("Scores", s.endSessionPanel, 760, 320, 240, 1100);
    // Ten rows of 110 fill the columns' height of 1100 exactly. Rank texts are fixed here as 1 to
    // 10, and ranks and scores start hidden while the names stay active but empty, so a row
    // without a player shows nothing.
    for (int place = 0; place < 10; ++place) {
        const float y = place * 110.0f;
        AddLabel(*Hidden(Box("Rank", s.ranksColumn, 0, y, 120, 100)), std::to_string(place + 1), 44, kGold);
        AddLabel(*Box("Name", s.namesColumn, 0, y, 520, 100), "", 44, kWhite, ui::TextAnchor::MiddleLeft);
        AddLabel(*Hidden(Box("Score", s.scoresColumn, 0, y, 240, 100)), "", 44, kWhite, ui::TextAnchor::MiddleRight);
    }
    s.starSheet = Hidden(Box("Stars", s.endSessionPanel, 340, 20, 400, 120));
    AddLabel(*s.starSheet, "* * *", 80, kGold);
    // Must follow the panel's creation, since the controls become its children. The canvas goes in
    // as the game screen.
    BuildControls(s, s.endSessionPanel, canvas);

    s.bonusPanel = BuildBonusWheel(*canvas).panel;

    s.downloadingScreen = Hidden(Fill("ExtraDownloadingScreen", canvas));
    AddImage(*s.downloadingScreen, kShade);
    Label("Caption", s.downloadingScreen, Caption{"preparingQuestionsTxt"}, 48, kWhite);
    auto* spinner = Centred("Spinner", s.downloadingScreen, 140, 140, 0, 200);
    AddImage(*spinner, kGold, Artwork::Disc());
    spinner->AddComponent<Rotate>();
}

template <class Fn>
void OnClick(engine::GameObject* object, Fn fn) {
    // A null object or one without a Button is passed over silently, so add the Button before
    // calling this. Handlers add up: a second call on the same object keeps the first action.
    if (auto* button = object ? object->GetComponent<ui::Button>() : nullptr) button->onClick.Add(std::move(fn));
}

}  // namespace

// The pointers returned refer to objects under the canvas and do not own them. The header,
// question screen, progress and bottom block go under quizCanvases, so hiding that one object
// hides them all, while the background and the overlays stay separate.
GameScreens BuildGameScreens(engine::GameObject& canvas) {
    GameScreens s;
    AddImage(*Fill("Background", &canvas), kNight);
    s.quizCanvases = Fill("QuizCanvases", &canvas);
    BuildHeader(s, s.quizCanvases);
    BuildQuestionScreen(s, s.quizCanvases);
    BuildProgress(s, s.quizCanvases);
    BuildBottomBlock(s, s.quizCanvases);
    BuildOverlays(s, &canvas);
    return s;
}

void GameScreens::WireRound(QuizMngr& round, QuestionTimer& timer, QuizLoader& loader) const {
    round.quizCanvas = questionScreen;
    round.timerRef = &timer;
    timer.questionTimerText = timerLabel;
    round.questTxtBox = questionLabel;
    round.questionCategoryTxt = categoryLabel;
    round.questionImage = questionPicture->GetComponent<ui::Image>();
    round.quizVideoViewer = videoView;
    round.answerDescriptionTxt = explanationLabel;
    round.correctAnswerHighlightedSprite = Artwork::RoundedPanel();
    round.wrongAnswerHighlightedSprite = Artwork::RoundedPanel();
    round.defaultQuestionSprite = Artwork::Disc();
    // The list needs its one element before the header name can be written to index 0.
    round.catListHolderRef.categoryList.resize(1);
    round.catListHolderRef.categoryList[0].headerName = "Quiz";
    for (auto* entry : progressEntries) round.catgryProgressImages.emplace_back(entry);
    // Read once, at wiring time: the loader must already have its category textures, otherwise the
    // round's category pictures are left as they were.
    if (loader.categoryTextureRef) round.categorySpriteImgs = loader.categoryTextureRef->categorySpriteList;
    engine::Ref<QuizMngr> target(&round);
    for (auto* button : answerButtons) {
        // The button and its normal sprite are appended together, so both lists are indexed by
        // answer slot.
        round.answerBtnList.emplace_back(button);
        round.answerbtnNormalSprite.push_back(Artwork::RoundedPanel());
        // Each handler keeps a reference to its own button, because SelectAnswer is given the
        // tapped object and not a slot number.
        engine::Ref<engine::GameObject> self(button);
        OnClick(button, [target, self] {
            if (target && self) target->SelectAnswer(self.get());
        });
    }
    OnClick(questionPicture, [target] {
        if (target) target->EnlargeQuestionImage();
    });
}

// GameMngr and ClientManager receive the same quizCanvases object, so a change of its visibility
// by one is seen by the other.
void GameScreens::WireSession(GameMngr& game, ClientManager& client) const {
    game.BonusGameGO = bonusPanel;
    game.QuizCanvases = quizCanvases;
    game.progressBarImage = timeBar;
    game.answerDescriptionGO = explanationPanel;
    client.mainGameCanvas = quizCanvases;
}

// Fills the screen component's references first and attaches the handlers after that. The handlers
// hold a checked reference to the component, so a tap that comes after its destruction does
// nothing.
void GameScreens::WireScreen(GameUIMngr& screen) const {
    screen.botDataBlockRectT = bottomBlock;
    for (auto* name : bottomNames) screen.botDataBlockNamesTList.emplace_back(name);
    for (auto* score : bottomScores) screen.botDataBlockScoresTList.emplace_back(score);
    screen.questionsScreenGO = questionScreen;
    screen.gameRulesTutoriaGO = rulesPanel;
    screen.fadeWhitePatchGO = fadePatch;
    screen.newGOBtn = newGameButton;
    screen.shareBtnGo = shareButton;
    screen.quitBtnGo = quitButton;
    screen.finalScoreTxtGO = finalScoreCaption;
    screen.finalScoreValueText = finalScoreValue;
    screen.leaderboardTxtGO = leaderboardCaption;
    screen.totalUserScoreText = scoreLabel;
    screen.usersInGameText = playersLabel;
    screen.userNameInPrismayScreenText = nameLabel;
    screen.starSheetGO = starSheet;
    screen.endSessionUIGO = endSessionPanel;
    screen.gameQuitBtnGO = endQuitButton;
    screen.miniLeaderboardNamesHolderGO = namesColumn;
    screen.miniLeaderboardScoresHolderGO = scoresColumn;
    screen.miniLeaderboardRankHolderGO = ranksColumn;
    // The source is created here, on the component's own object, so the screen needs no audio set
    // up beforehand.
    screen.audioSource = screen.gameObject().AddComponent<media::AudioSource>();
    engine::Ref<GameUIMngr> target(&screen);
    auto quit = [target] {
        if (target) target->QuitGameBtn();
    };
    OnClick(quitButton, quit);
    if (endQuitButton != quitButton) OnClick(endQuitButton, quit);
    OnClick(newGameButton, [target] {
        if (target) target->GoBackToRegistration();
    });
    OnClick(bottomBlock, [target] {
        if (target) target->MaximizeBtn();
    });
    // Adds the click sound beside the actions. For the share button it is the one handler attached
    // in this method.
    for (auto* control : {quitButton, endQuitButton, newGameButton, shareButton, bottomBlock, mapBoard})
        OnClick(control, [target] {
            if (target) target->PlayBtnSound();
        });
    // A tap on the number of players shows the standings: raised for a few seconds the first time.
    auto* players = &playersLabel->gameObject();
    // The label must take raycasts to be tapped, and it needs its Button before OnClick, which
    // would otherwise attach nothing.
    playersLabel->raycastTarget = true;
    players->AddComponent<ui::Button>();
    OnClick(players, [target] {
        if (!target) return;
        target->PlayBtnSound();
        target->StartCoroutine(target->ShowBotBlockRect(0));
    });
    screen.curLvlNumberTxt = levelLabel;
    screen.pinT = mapPin;
    for (auto* pin : checkPointPins) screen.pinsForOpenedCheckPoinysGOArr.emplace_back(pin);
    screen.mapAnimator = mapAnimator;
    // The board and the screen component sit on different objects, so the handler holds and tests
    // a reference to each.
    engine::Ref<engine::GameObject> board(mapBoard);
    OnClick(mapBoard, [target, board] {
        if (!target || !board) return;
        target->ZoomInMap();
        ui::DoPunchScale(*board, {0.25f, 0.25f, 0}, 0.6f, 4, 0.5f);
    });
}

void GameScreens::WireVideo(QuizMngr& round) const {
    // The video view carries the player: hidden with the view, the player pauses.
    auto* player = videoView->AddComponent<media::VideoPlayer>();
    player->targetImage = videoView->GetComponent<ui::Image>();
    videoView->AddComponent<CheckUpdateVideo>()->thisMediaPlayer = player;
    // The round now holds this object twice: as quizVideoViewer from WireRound and as its media
    // player here.
    round._quizMediaPlayer = videoView;
}

}  // namespace scenes
