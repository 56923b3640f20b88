/*
 * Runs the showing half of the question round. A message with the selected question's details
 * leads to ShowQuestion, which looks the question up in allQuiz by position, fills the text, the
 * picture or video and the answer labels, then starts two coroutines and the timer. One coroutine
 * settles a common font size from the full answer texts; the other waits for it through
 * fontSizingDone_, types the shuffled answers one button at a time and then turns the clicks on.
 * ShowQuestion clears questionDecided_, and once that flag is set again the clicks stay off.
 */
#include "quiz/QuizMngr.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/io/Files.h"
#include "platform/rx/MessageBroker.h"
#include "platform/text/Utf8.h"
#include "platform/ui/CanvasSpace.h"
#include "presentation/CheckUpdateVideo.h"
#include "presentation/SFXManager.h"
#include "quiz/AnswerButton.h"
#include "quiz/QuestionPicture.h"
#include "quiz/QuestionTimer.h"
#include "quiz/QuizLoader.h"
#include "quiz/RXMsg.h"

engine::Ref<QuizMngr> QuizMngr::Instance;
engine::Event<QuizMngr::SetAnswerState> QuizMngr::OnSetAnswerState;

namespace {
constexpr int kMaxFontSizingFrames = 60;  // the reveal waits at most this long for the font size
}

// A second copy leaves before it registers anything. Registering the method under its name is what
// lets Start schedule it by that name.
void QuizMngr::Awake() {
    if (!engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesObject)) return;
    Method("SetCatgrySavingDataList", [this] { SetCatgrySavingDataList(); });
}

void QuizMngr::Start() {
    // The handler captures this, so the subscription is tied to the component and must not outlive
    // it.
    rx::MessageBroker::Default()
        .Receive<RXMsg>([this](const RXMsg& msg) {
            if (msg.msgID() == MSG_ID::SET_USER_STATS_ATSTART) SetUserStatsAtStart(msg.data());
            if (msg.msgID() == MSG_ID::SEND_SELECTED_QUESTION_DETAILS) ReceiveSelectedQuestionDetails(msg.data());
        })
        .AddTo(*this);
    Invoke("SetCatgrySavingDataList", 2);
    gameStartTime = Clock::now();
}

// A payload that is not a User is ignored and the current record stays. The counters are rebuilt
// after the switch, because the rebuild writes into whichever record userDetailsRef holds at that
// moment.
void QuizMngr::SetUserStatsAtStart(const engine::AnyRef& dataRecvd) {
    auto user = dataRecvd.As<User>();
    if (!user) return;
    userDetailsRef = user;
    SetCatgrySavingDataList();
    if (SFXManager::Instance) SFXManager::Instance->PlayBGSFX(SFXManager::SoundTrack::QuizBG);
}

// Builds one entry per category in the order of categoryList, because scoring uses the same index
// for both lists. Each call puts the counts back to zero, and the user record must already hold a
// savingCatgryData list.
void QuizMngr::SetCatgrySavingDataList() {
    auto& saved = *userDetailsRef->savingCatgryData;
    saved.clear();
    for (const auto& category : catListHolderRef.categoryList) saved.push_back({category.headerName, 0, 0, 0});
}

void QuizMngr::ReceiveSelectedQuestionDetails(const engine::AnyRef& data) {
    auto payload = data.As<QuestionRecvFormat>();
    if (!payload) return;
    recvQuestDetails = *payload;
    engine::Log::Info("Received Question Data Here ", payload->questID);
    ShowQuestion(*payload);
}

// Gives null when no list has been read or the position lies outside it, so callers must test the
// result. The pointer refers into allQuiz and is valid only while that list is neither replaced
// nor resized.
const Question* QuizMngr::CurrentQuestion() const {
    if (!allQuiz || randPickedQuestionNum < 0 || randPickedQuestionNum >= static_cast<int>(allQuiz->questionList.size()))
        return nullptr;
    return &allQuiz->questionList[static_cast<size_t>(randPickedQuestionNum)];
}

void QuizMngr::ActivateQuizCanvas(bool activeStatus) {
    engine::Log::Info("ActivateQuizCanvas ", activeStatus ? "True" : "False");
    if (quizCanvas) quizCanvas->SetActive(activeStatus);
}

// Toggles between normal and double size. ShowQuestion calls it when the flag is still set, so
// that a new question starts at normal size.
void QuizMngr::EnlargeQuestionImage() {
    if (!questionImage) return;
    enlargeSprite = !enlargeSprite;
    const float scale = enlargeSprite ? 2.0f : 1.0f;
    questionImage->gameObject().rect.localScale = {scale, scale, 1};
}

// Compares the code as text and accepts digits only: 7 matches "7" but not "07", and a negative
// code matches nothing. When no question matches, the questions whose category name contains
// "General" are taken instead.
void QuizMngr::ReadAllQuestionsOfCurrentCategoryScanned(int tobeMatchedID) {
    currentCategoryQuestionList.clear();
    if (!QuizLoader::Instance) return;
    const auto& list = QuizLoader::Instance->quiz.questionList;
    for (const auto& q : list) {
        const bool decimal = !q.catgryCode.empty() && std::all_of(q.catgryCode.begin(), q.catgryCode.end(), ::isdigit);
        if (decimal && q.catgryCode == std::to_string(tobeMatchedID)) currentCategoryQuestionList.push_back(q);
    }
    if (currentCategoryQuestionList.empty())
        for (const auto& q : list)
            if (q.categoryName.find("General") != std::string::npos) currentCategoryQuestionList.push_back(q);
    engine::Log::Info("Questions of the current category: ", currentCategoryQuestionList.size());
}

// The payload carries two category numbers: categoryID is a position used for the counters, while
// categoryCode selects the category's questions and, less one, its progress image.
void QuizMngr::ShowQuestion(const QuestionRecvFormat& payload) {
    categoryTopicVisitedIndex = -1;
    if (!quizCanvas) return;
    catIDForCatHolderRef = payload.categoryID;
    categoryTopicVisitedIndex = payload.categoryCode;
    if (answerDescriptionTxt) answerDescriptionTxt->text.clear();
    isCurrentAnswerWithExplanation = false;
    if (enlargeSprite) EnlargeQuestionImage();
    ReadAllQuestionsOfCurrentCategoryScanned(payload.categoryCode);
    ActivateQuizCanvas(true);

    randPickedQuestionNum = payload.questID;
    // Cleared before the lookup, because a failed lookup decides the question at once and has to
    // leave the flag set.
    questionDecided_ = false;
    if (!CurrentQuestion()) {
        DecideUnshowableQuestion();
        return;
    }
    Question& q = allQuiz->questionList[static_cast<size_t>(randPickedQuestionNum)];
    if (questTxtBox) questTxtBox->text = q.question;
    if (questionCategoryTxt) questionCategoryTxt->text = q.categoryName;
    ShowQuestionMedia(q);

    for (size_t b = 0; b < answerBtnList.size(); ++b) {
        engine::GameObject* button = answerBtnList[b].get();
        if (!button) continue;
        ui::Text* label = AnswerButton::AnswerText(*button);
        if (b >= q.answers.size()) {
            if (label) label->text.clear();
            button->SetActive(false);
            continue;
        }
        button->SetActive(true);
        Answer& answer = q.answers[b];
        // Splits a correct answer at its first '#': "Paris#Capital of France#x" leaves "Paris" as
        // the answer and "Capital of France" as the explanation. The stored answer itself is
        // shortened, because the typed label and IsCorrectText both use that text and must agree.
        if (isAnswersWithExplanation && answer.isCorrect) {
            const size_t hash = answer.answer.find('#');
            if (hash != std::string::npos) {
                std::string explanation = answer.answer.substr(hash + 1);
                explanation = explanation.substr(0, explanation.find('#'));
                answer.answer.resize(hash);
                answerExplanation = explanation;
                if (answerDescriptionTxt) answerDescriptionTxt->text = explanation;
                isCurrentAnswerWithExplanation = true;
            }
        }
        if (label) label->text = answer.answer;
    }
    // Has to be false before the routines start, or the typing could go ahead with the font size
    // of the previous question. The labels already hold the full answers here, which is what the
    // sizing measures.
    fontSizingDone_ = false;
    StartCoroutine(_CheckAnswerTextSize());
    StartCoroutine(ShowAnswersWithDelay());
    if (timerRef) timerRef->Reset_Start_QuestionTimer();
}

// An existing video file takes precedence over a picture. Without one, the question's own picture
// is used, then the picture of its category, then the default.
void QuizMngr::ShowQuestionMedia(Question& q) {
    if (!q.videoPath.empty() && io::Files::Exists(q.videoPath)) {
        if (_quizMediaPlayer)
            if (auto* video = _quizMediaPlayer->GetComponent<CheckUpdateVideo>()) video->PlayQuizVideo(q.videoPath);
        if (quizVideoViewer) quizVideoViewer->SetActive(true);
        return;
    }
    if (quizVideoViewer) quizVideoViewer->SetActive(false);
    if (!questionImage) return;
    if (q.spritePath.empty() && !q.quest_sprite) {
        // typeIndex counts from 1, so type 3 uses entry 2, and type 0 or a type past the end of
        // the list falls back to the default picture.
        const int entry = q.typeIndex - 1;
        const bool hasCategoryPicture =
            q.typeIndex > 0 && entry < static_cast<int>(categorySpriteImgs.size()) && categorySpriteImgs[entry];
        questionImage->sprite = hasCategoryPicture ? categorySpriteImgs[entry] : defaultQuestionSprite;
        return;
    }
    // The loaded picture is kept in the question, so showing it again does not read the file a
    // second time. A failed load leaves it empty and is tried again at the next showing.
    if (!q.quest_sprite) q.quest_sprite = LoadQuestionPicture(q.spritePath);
    questionImage->sprite = q.quest_sprite;
}

// Gives all answer labels the size of the one that needs the smallest text, then empties them for
// typing. Each way out sets fontSizingDone_, since ShowAnswersWithDelay waits for it.
engine::Routine QuizMngr::_CheckAnswerTextSize() {
    answersBtnsTextsList.clear();
    for (auto& button : answerBtnList)
        if (button)
            if (ui::Text* label = AnswerButton::AnswerText(*button)) answersBtnsTextsList.emplace_back(label);
    if (answersBtnsTextsList.empty()) {
        fontSizingDone_ = true;
        co_return;
    }
    for (int frame = 0; frame < kMaxFontSizingFrames; ++frame) {
        const ui::Text* first = answersBtnsTextsList.front().get();
        if (!first || first->Layout().fontSizeUsedForBestFit >= 1) break;
        co_await engine::NextFrame();
    }
    // Best fit can still be off here, because a successful run for an earlier question ends by
    // fixing the size and switching it off.
    for (auto& label : answersBtnsTextsList)
        if (label) label->resizeTextForBestFit = true;
    co_await engine::WaitForEndOfFrame();

    // Zero means that no size has been taken yet: sizes 32, 24 and 28 give 32, then 24, then 24
    // again. A label without an area stops the search, and then best fit stays on and no common
    // size is set.
    int smallest = 0;
    bool computed = true;
    for (auto& label : answersBtnsTextsList) {
        if (!label) continue;
        // Only a label without an area has no layout; an empty one (a button this question leaves
        // unused) lays out at the largest size and leaves the others' size alone.
        const engine::Rect area = ui::LocalRect(label->gameObject());
        const auto rect = label->Layout();
        computed = area.width > 0 && area.height > 0;
        if (!computed) break;
        engine::Log::Info("allowToResizeTexts fsize", rect.fontSizeUsedForBestFit);
        smallest = smallest == 0 ? rect.fontSizeUsedForBestFit : std::min(smallest, rect.fontSizeUsedForBestFit);
    }
    engine::Log::Info("allowToResizeTexts ", computed ? "True" : "False");
    if (computed && smallest > 0) {
        co_await engine::WaitForEndOfFrame();
        for (auto& label : answersBtnsTextsList)
            if (label) {
                label->fontSize = smallest;
                label->resizeTextForBestFit = false;
            }
        engine::Log::Info("allowToResizeTexts 1111 ", smallest);
    }
    for (auto& label : answersBtnsTextsList)
        if (label) label->text.clear();
    fontSizingDone_ = true;
}

// Hides the buttons, shuffles the answers and types them in button order. Clicks stay off until
// the last answer is complete, because a press is judged by the text on the button.
engine::Routine QuizMngr::ShowAnswersWithDelay() {
    const Question* q = CurrentQuestion();
    if (!q) co_return;
    const size_t n = q->answers.size();
    totalAnswerLength = 0;
    for (const auto& a : q->answers) totalAnswerLength += static_cast<float>(text::CodePointCount(a.answer));
    // Seconds to wait per character, chosen so that typing averages about one second per answer: 4
    // answers with 40 characters in all give 0.1. The test avoids dividing by zero when all
    // answers are empty.
    ansTypeSpeed = totalAnswerLength > 0 ? static_cast<float>(n) / totalAnswerLength : 0;
    for (auto& button : answerBtnList)
        if (button) {
            AnswerButton::SetClickEnabled(*button, false);
            button->SetActive(false);
        }
    co_await engine::WaitForSeconds(0.3);

    engine::Log::Info("Current category questions ", currentCategoryQuestionList.size(), ", question ",
                      randPickedQuestionNum);
    for (size_t i = 0; i < answerBtnList.size() && i < n; ++i)
        if (answerBtnList[i]) answerBtnList[i]->SetActive(true);
    // Only a copy is shuffled, so the question keeps its stored answer order.
    std::vector<Answer> shuffled = q->answers;
    ShuffleAnswers(shuffled);
    co_await engine::WaitForSeconds(0.3);
    // The font size is settled before the first answer is typed.
    for (int frame = 0; !fontSizingDone_ && frame < kMaxFontSizingFrames; ++frame) co_await engine::NextFrame();

    for (size_t i = 0; i < answerBtnList.size(); ++i) {
        engine::GameObject* button = answerBtnList[i].get();
        if (!button) continue;
        ui::Text* label = AnswerButton::AnswerText(*button);
        if (i >= n) {
            if (label) label->text.clear();
            button->SetActive(false);
            continue;
        }
        button->SetActive(true);
        if (label) co_await TyperText(label, shuffled[i].answer, ansTypeSpeed);
    }
    if (questionDecided_) co_return;  // a decided question keeps its clicks off
    for (auto& button : answerBtnList)
        if (button) AnswerButton::SetClickEnabled(*button, true);
}

// Appends one code point at a time, so a multi-byte UTF-8 character is never cut in half. The
// label is tested again on each pass because it may be destroyed during a wait.
engine::Routine QuizMngr::TyperText(engine::Ref<ui::Text> label, std::string textToWrite, float timeOffsetToWriteAnswer) {
    if (!label) co_return;
    label->text.clear();
    if (textToWrite.empty()) co_return;
    const size_t total = text::CodePointCount(textToWrite);
    size_t pos = 0, typed = 0;
    while (pos < textToWrite.size()) {
        const size_t from = pos;
        text::NextCodePoint(textToWrite, pos);
        if (!label) co_return;
        label->text.append(textToWrite, from, pos - from);
        // No wait follows the last character: "né" is three bytes but two code points, so it waits
        // once, after the "n".
        if (++typed < total) co_await engine::WaitForSeconds(timeOffsetToWriteAnswer);
    }
    co_await engine::NextFrame();
}
