#pragma once
// The question round: shows one question at a time with its answers shuffled among fixed lettered
// buttons, runs the question timer, marks the pressed answer, updates the local player's statistics
// and raises OnSetAnswerState once per question. Also the round's own loading steps.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AnyRef.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/media/Sprite.h"
#include "platform/rx/Subscription.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quiz/CategoryListHolder.h"
#include "quiz/QuestionRecvFormat.h"
#include "quiz/Quiz.h"
#include "quiz/User.h"

class QuestionTimer;

class QuizMngr : public engine::Component {
public:
    using SetAnswerState = void(bool isAnswerCorrect);
    using Clock = std::chrono::system_clock;

    static engine::Ref<QuizMngr> Instance;  // a second copy removes its whole object
    static engine::Event<SetAnswerState> OnSetAnswerState;

    // Scene data.
    engine::Ref<engine::GameObject> quizCanvas;
    std::vector<engine::Ref<engine::GameObject>> answerBtnList;  // buttons "0" to "3" in their fixed order
    engine::Ref<QuestionTimer> timerRef;
    CategoryListHolder catListHolderRef;
    std::vector<engine::Ref<engine::GameObject>> catgryProgressImages;
    engine::Ref<ui::Text> questTxtBox;
    engine::Ref<ui::Text> questionCategoryTxt;  // the shown question's category name
    std::shared_ptr<media::Sprite> correctAnswerHighlightedSprite, wrongAnswerHighlightedSprite;
    std::shared_ptr<media::Sprite> defaultQuestionSprite;
    std::vector<std::shared_ptr<media::Sprite>> answerbtnNormalSprite;
    engine::Ref<ui::Image> questionImage;
    engine::Ref<engine::GameObject> quizVideoViewer;
    engine::Ref<engine::GameObject> _quizMediaPlayer;
    engine::Ref<ui::Text> answerDescriptionTxt;
    std::vector<std::shared_ptr<media::Sprite>> categorySpriteImgs;  // entry i shows category code i + 1
    std::string pathToRead = "Quiz/Questions";

    // Round state.
    std::shared_ptr<User> userDetailsRef = std::make_shared<User>();
    int randPickedQuestionNum = 0;
    int categoryTopicVisitedIndex = -1;
    QuestionRecvFormat recvQuestDetails;
    std::vector<Question> currentCategoryQuestionList;
    std::shared_ptr<Quiz> allQuiz;  // the shown question list; none until read
    bool answerBtnPressed = false;
    bool isAllProcessDone = true;
    Clock::time_point gameStartTime, gameEndTime;
    int numOfAskedQuestions = 0;
    std::vector<int> wrongAnswersList;
    std::string answerExplanation;
    bool isCurrentAnswerWithExplanation = false;
    int catIDForCatHolderRef = 0;
    bool ansResultStatus = false;
    engine::Ref<engine::GameObject> answerBtnObjTemp;
    bool enlargeSprite = false;
    std::vector<engine::Ref<ui::Text>> answersBtnsTextsList;
    float totalAnswerLength = 0, ansTypeSpeed = 0;

    QuizMngr() = default;
    QuizMngr(const QuizMngr&) = delete;

    void Awake() override;
    void Start() override;

    // Showing and answering.
    void SetUserStatsAtStart(const engine::AnyRef& dataRecvd);
    void SetCatgrySavingDataList();
    void ReceiveSelectedQuestionDetails(const engine::AnyRef& data);
    void SelectAnswer(engine::GameObject* button);
    void QuestionTimeUp();
    void CloseAllQuizProcesses();
    void SetScoreAndSendToClientNetwork(bool answerStatus);
    void UpdateUserBonusScore(int bonusScore);
    void ActivateQuizCanvas(bool activeStatus);
    void EnlargeQuestionImage();
    void ReadAllQuestionsOfCurrentCategoryScanned(int tobeMatchedID);
    static std::vector<Answer>& ShuffleAnswers(std::vector<Answer>& list);
    void ResetShuffledAnswerBtns();
    engine::Routine TyperText(engine::Ref<ui::Text> label, std::string textToWrite, float timeOffsetToWriteAnswer);
    bool IsAnswersWithExplanation() const { return isAnswersWithExplanation; }

    // Loading steps.
    engine::Routine _LoadFromJson();
    void LoadFromJson();
    void CheckAndLoadDownloadedCategoryImages();
    void GetDescriptionValue();
    void SetProgressCatgryImages();

private:
    void ShowQuestion(const QuestionRecvFormat& payload);
    void ShowQuestionMedia(Question& question);
    const Question* CurrentQuestion() const;
    bool IsCorrectText(const std::string& text) const;
    void ShowCorrectAnswer();
    void StopTimer();
    void UpdateProgressCatgryCount(int index, int count);
    void DecideUnshowableQuestion();
    engine::Routine _CheckAnswerTextSize();
    engine::Routine ShowAnswersWithDelay();

    bool isAnswersWithExplanation = false;
    bool questionDecided_ = false;    // the current question has been evaluated
    bool fontSizingDone_ = true;      // the answer font-size routine has ended for this question
};
