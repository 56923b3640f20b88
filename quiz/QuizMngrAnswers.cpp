// The question round: evaluating an answer, the statistics it changes, and closing the question.
#include <algorithm>
#include <random>

#include "platform/engine/Log.h"
#include "platform/ui/Tween.h"

#include "presentation/SFXManager.h"
#include "quiz/AnswerButton.h"
#include "quiz/GameMngr.h"
#include "quiz/QuestionTimer.h"
#include "quiz/QuizLoader.h"
#include "quiz/QuizMngr.h"

namespace {

void PlayEffect(SFXManager::SoundTrack track) {
    if (SFXManager::Instance) SFXManager::Instance->PlayOneShotSound(track, false);
}

// Clears the letter as well as changing the picture. CloseAllQuizProcesses puts both back before
// the next question.
void MarkButton(engine::GameObject& button, const std::shared_ptr<media::Sprite>& sprite) {
    if (auto* picture = AnswerButton::Picture(button)) picture->sprite = sprite;
    if (auto* letter = AnswerButton::LetterText(button)) letter->text.clear();
}

}  // namespace

// Judges by exact text, not by position, because the buttons show a shuffled copy of the answers.
// If two answers share the same text and one of them is correct, either button counts as correct.
bool QuizMngr::IsCorrectText(const std::string& text) const {
    const Question* q = CurrentQuestion();
    if (!q) return false;
    return std::any_of(q->answers.begin(), q->answers.end(),
                       [&](const Answer& a) { return a.isCorrect && a.answer == text; });
}

void QuizMngr::StopTimer() {
    if (QuestionTimer* timer = timerRef.get()) timer->StopQuestionTimerNow();
}

// Decides the current question, with a null button standing for a time-out. The flag is set before
// anything else runs, so a call made from within the later steps returns at once.
void QuizMngr::SelectAnswer(engine::GameObject* button) {
    // A question is decided once: a press after a time-out, or a second press, changes nothing.
    if (questionDecided_) return;
    questionDecided_ = true;
    answerBtnPressed = true;
    answerBtnObjTemp = button;
    StopTimer();
    for (auto& b : answerBtnList)
        if (b) AnswerButton::SetClickEnabled(*b, false);

    if (button) {
        isAllProcessDone = false;
        ansResultStatus = IsCorrectText(AnswerButton::AnswerOf(*button));
        if (ansResultStatus) {
            PlayEffect(SFXManager::SoundTrack::CorrectAns);
            ui::DoPunchScale(*button, {0.1f, 0.1f, 0.1f}, 0.5f, 0, 0.25f);
            MarkButton(*button, correctAnswerHighlightedSprite);
            if (auto* tick = AnswerButton::Tick(*button)) AnswerButton::ShowMark(*tick);
        } else {
            PlayEffect(SFXManager::SoundTrack::WrongAns);
            ui::DoShakeAnchorPos(*button, 0.5f, 10, 10, 0, true, false);
            MarkButton(*button, wrongAnswerHighlightedSprite);
            if (auto* cross = AnswerButton::Cross(*button)) AnswerButton::ShowMark(*cross);
            ShowCorrectAnswer();
            wrongAnswersList.push_back(randPickedQuestionNum);
        }
    } else {
        // A question shown again may already be listed, so a time-out adds its position only when
        // it is not there.
        if (std::find(wrongAnswersList.begin(), wrongAnswersList.end(), randPickedQuestionNum) == wrongAnswersList.end())
            wrongAnswersList.push_back(randPickedQuestionNum);
        ShowCorrectAnswer();
    }
    // The statistics are updated before the event is raised, so its listeners see the new values.
    // A time-out does not set ansResultStatus, which is why false is passed explicitly.
    SetScoreAndSendToClientNetwork(button ? ansResultStatus : false);
    OnSetAnswerState.Raise(button ? ansResultStatus : false);
}

// When the question has already been decided, this only stops the timer.
void QuizMngr::QuestionTimeUp() {
    StopTimer();
    if (!questionDecided_) SelectAnswer(nullptr);
}

// Used when the position has no question behind it. The event is still raised, so the round gets
// its one result for this question, but neither the statistics nor wrongAnswersList change.
void QuizMngr::DecideUnshowableQuestion() {
    engine::Log::Error("Question ", randPickedQuestionNum, " is not in the round's list of ",
                       allQuiz ? allQuiz->questionList.size() : 0, "; counted as timed out");
    questionDecided_ = true;
    StopTimer();
    OnSetAnswerState.Raise(false);
}

// Marks the first button whose text is a correct answer and stops there, so one button at most is
// marked even when several answers are correct.
void QuizMngr::ShowCorrectAnswer() {
    for (auto& ref : answerBtnList) {
        engine::GameObject* button = ref.get();
        if (!button || !IsCorrectText(AnswerButton::AnswerOf(*button))) continue;
        if (auto* tick = AnswerButton::Tick(*button)) AnswerButton::ShowMark(*tick);
        MarkButton(*button, correctAnswerHighlightedSprite);
        return;
    }
}

// Records the answer in the user's list, the category counters and the totals. It does nothing
// without a current question.
void QuizMngr::SetScoreAndSendToClientNetwork(bool answerStatus) {
    const Question* q = CurrentQuestion();
    if (!q) return;
    User& user = *userDetailsRef;
    int questIndex = -1;
    if (QuizLoader::Instance) {
        const auto& list = QuizLoader::Instance->quiz.questionList;
        for (size_t i = 0; i < list.size(); ++i)
            if (&list[i] == q) questIndex = static_cast<int>(i);  // the round's records are its own copies
    }
    // The list keeps only the first result for a question id. The counters below still change each
    // time this runs.
    auto& answers = *user.statsQuestAnsList;
    if (std::any_of(answers.begin(), answers.end(), [&](const StatisticsAnswer& a) { return a.questionID == q->id; }))
        engine::Log::Info("question already added");
    else
        answers.emplace_back(questIndex, q->categoryID, q->id, q->categoryID, q->categoryName, answerStatus);

    // The clamp only makes the cast to an unsigned index valid. A position of -1 gives index 0,
    // but both range tests look at the original value and fail, so category 0 is not touched.
    const size_t c = static_cast<size_t>(std::max(catIDForCatHolderRef, 0));
    auto& categories = catListHolderRef.categoryList;
    auto& saved = *user.savingCatgryData;
    const bool inCategories = catIDForCatHolderRef >= 0 && c < categories.size();
    const bool inSaved = catIDForCatHolderRef >= 0 && c < saved.size();
    if (answerStatus) {
        if (inCategories) {
            ++categories[c].visitedCount;
            ++categories[c].categoryScannedCount;
            ++categories[c].noOfCorrectAnswers;
            categories[c].scanResult = true;
        }
        if (inSaved) {
            ++saved[c].categoryCorrectAnsCount;
            // The progress images are ordered by category code, which starts at 1, while the
            // counters go by list position: code 3 updates image 2. The count is raised first, so
            // going from 2 to 3 shows "3".
            UpdateProgressCatgryCount(categoryTopicVisitedIndex - 1, saved[c].categoryCorrectAnsCount);
            ++user.totalCorrectAnswers;
        }
        if (inCategories) categories[c].ansVal = 1;
        ++user.totalAttemptedQuestions;
        // A correct answer earns the current score value of GameMngr, or 10 points when there is
        // no GameMngr.
        user.quizScore += GameMngr::Instance ? GameMngr::Instance->currentScoreValue : 10;
    } else {
        if (inCategories) {
            categories[c].scanResult = false;
            categories[c].ansVal = 2;
            if (inSaved) UpdateProgressCatgryCount(categoryTopicVisitedIndex - 1, saved[c].categoryCorrectAnsCount);
        }
        ++user.totalAttemptedQuestions;
        ++user.totalWrongAnswers;
        if (inSaved) ++saved[c].categoryWrongAnsCount;
    }
    engine::Log::Info("??????? total attempted ", user.totalAttemptedQuestions);
}

// An index outside the list is ignored, which covers code 0 (index -1) and the unset code -1
// (index -2). A missing image, child or label also leaves everything unchanged.
void QuizMngr::UpdateProgressCatgryCount(int index, int count) {
    if (index < 0 || index >= static_cast<int>(catgryProgressImages.size()) || !catgryProgressImages[index]) return;
    if (auto* counter = catgryProgressImages[index]->FindChild("questCounterTxt"))
        if (auto* label = counter->GetComponent<ui::Text>()) label->text = std::to_string(count);
}

// Computes the total afresh from quizScore, so a later bonus replaces an earlier one: with a
// quizScore of 30, a bonus of 20 gives 50 and a following bonus of 5 gives 35. A bonus of -50
// gives 0, not -20.
void QuizMngr::UpdateUserBonusScore(int bonusScore) {
    userDetailsRef->totalScore = std::max(0, userDetailsRef->quizScore + bonusScore);
    engine::Log::Info("userDetailreferrr ", userDetailsRef->totalScore);
}

// Hides the question and returns the buttons to their unmarked state, with clicks off until the
// next answers have been typed. It leaves questionDecided_ alone, so a late press or time-out is
// still ignored until ShowQuestion clears the flag.
void QuizMngr::CloseAllQuizProcesses() {
    isAllProcessDone = true;
    ActivateQuizCanvas(false);
    for (size_t i = 0; i < answerBtnList.size(); ++i) {
        engine::GameObject* button = answerBtnList[i].get();
        if (!button) continue;
        button->SetActive(true);
        AnswerButton::SetClickEnabled(*button, false);
        if (auto* picture = AnswerButton::Picture(*button); picture && i < answerbtnNormalSprite.size())
            picture->sprite = answerbtnNormalSprite[i];
        if (auto* tick = AnswerButton::Tick(*button)) tick->SetActive(false);
        if (auto* cross = AnswerButton::Cross(*button)) cross->SetActive(false);
        if (auto* label = AnswerButton::AnswerText(*button)) label->text.clear();
    }
    answerBtnPressed = false;
    // Logged before the reset on the next step, which would otherwise make each result read as
    // wrong.
    engine::Log::Info(ansResultStatus ? "Sending Correct Answer Message" : "Sending Wrong Answer Message");
    ansResultStatus = false;
    ResetShuffledAnswerBtns();
    answerBtnObjTemp.reset();
    ++numOfAskedQuestions;
}

// Puts the buttons back in their fixed order and restores the letters that MarkButton cleared. The
// slot comes from the button's name, so renaming a button in the scene takes it out of this step.
void QuizMngr::ResetShuffledAnswerBtns() {
    for (auto& ref : answerBtnList) {
        engine::GameObject* button = ref.get();
        if (!button) continue;
        button->SetActive(true);
        int slot = -1;
        try {
            size_t used = 0;
            slot = std::stoi(button->name, &used);
            // The whole name must be a number: "2x" parses as 2 but uses only one of its two
            // characters, so it is rejected. Names that are not numeric, or too large for an int,
            // throw and end up as -1 too.
            if (used != button->name.size()) slot = -1;
        } catch (const std::exception&) {
            slot = -1;
        }
        if (slot < 0 || slot > 3) continue;
        button->SetSiblingIndex(slot);
        if (auto* letter = AnswerButton::LetterText(*button)) letter->text = AnswerButton::Letter(slot);
    }
}

// Shuffles in place and returns the same list, so a caller that needs the old order must copy it
// first. With four entries, the last is swapped with one of 0 to 3, then entry 2 with one of 0 to
// 2, then entry 1 with 0 or 1; an entry may stay where it is. Lists of fewer than two entries are
// left unchanged.
std::vector<Answer>& QuizMngr::ShuffleAnswers(std::vector<Answer>& list) {
    std::mt19937 generator(static_cast<unsigned>(Clock::now().time_since_epoch().count()));
    for (size_t k = list.size(); k >= 2; --k) {
        const size_t j = std::uniform_int_distribution<size_t>(0, k - 1)(generator);
        std::swap(list[j], list[k - 1]);
    }
    return list;
}
