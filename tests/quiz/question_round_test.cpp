// The question round on the game's own question screen: showing a question, revealing and pressing
// its answers, the time-out, the statistics of an answer and closing the question.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Files.h"
#include "platform/io/Prefs.h"
#include "platform/media/ImageCodec.h"
#include "platform/rx/MessageBroker.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "quiz/AnswerButton.h"
#include "quiz/Globals.h"
#include "quiz/QuestionTimer.h"
#include "quiz/QuizLoader.h"
#include "quiz/QuizMngr.h"
#include "quiz/RXMsg.h"
#include "scenes/GameScreens.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolders.h"

namespace {

// The main game's question screen wired to a round and its timer, with no session flow: each test
// hands the round its questions and payloads itself.
class QuestionRound : public testsupport::EngineFixture {
protected:
    // The scene goes up in two steps with a frame after each: first the content objects, then the
    // managers, canvas and screens. BuildGameScreens needs the canvas, and WireRound needs the
    // round, timer and loader to exist, so the wiring comes after all of them.
    void SetUp() override {
        // The campaign loader starts alone, so its start-up finds no question loader to run.
        auto* content = engine::GameObject::Create("Content");
        content->AddComponent<UpdateAPIManager>();
        content->AddComponent<UpdateDataParser>();
        Frame();

        auto* managers = engine::GameObject::Create("Managers");
        // The countdown does not tick while isGameStarted is false, so the flag is set before a
        // test can show a question.
        managers->AddComponent<Globals>()->isGameStarted = true;
        managers->AddComponent<ui::EventSystem>();
        auto* loader = managers->AddComponent<QuizLoader>();
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        screens = scenes::BuildGameScreens(*canvas);
        round = managers->AddComponent<QuizMngr>();
        timer = managers->AddComponent<QuestionTimer>();
        screens.WireRound(*round, *timer, *loader);
        // The round gets an empty list of its own, apart from the loader's. Add and Q dereference
        // this pointer, so it has to be set before either runs.
        round->allQuiz = std::make_shared<Quiz>();
        // Every decision the round announces lands here, true for correct. Tests read the size as
        // well as the values, because a question decided twice would leave two entries.
        QuizMngr::OnSetAnswerState.Listen(*round, [this](bool correct) { decisions.push_back(correct); });
        Frame();
    }

    // Returns the position in the list, which is what Show expects as questID. The question's id
    // is a different number: with the default argument the first question has position 0 and id
    // 100, the second position 1 and id 101.
    int Add(std::vector<Answer> answers, int id = 0) {
        Question q;
        q.id = id ? id : 100 + static_cast<int>(round->allQuiz->questionList.size());
        q.question = "Question " + std::to_string(q.id);
        q.categoryID = 7;
        q.categoryName = "General";
        q.answers = std::move(answers);
        round->allQuiz->questionList.push_back(q);
        return static_cast<int>(round->allQuiz->questionList.size()) - 1;
    }
    // The reference points into a vector, so a later Add may move the questions and leave it
    // dangling; fetch it again after adding. The position is not range-checked.
    Question& Q(int position) { return round->allQuiz->questionList[static_cast<size_t>(position)]; }

    // AnyRef lets a test send a payload of any type under any message id, which the wrong-type
    // test relies on.
    void Publish(MSG_ID id, engine::AnyRef data) {
        rx::MessageBroker::Default().Publish(RXMsg::Create(nullptr, id, std::move(data)));
    }
    // The round handles the message inside Publish, so the canvas and picture can be checked right
    // after this call. The answers become clickable only after further frames. Category code 1
    // stands for entry 0 of the category and progress lists.
    void Show(int questID) {
        auto payload = std::make_shared<QuestionRecvFormat>();
        payload->questID = questID;
        payload->categoryID = 0;
        payload->categoryCode = 1;
        Publish(MSG_ID::SEND_SELECTED_QUESTION_DETAILS, payload);
    }
    // Reads the component's enabled flag, not interactable: closing a question turns the first off
    // and leaves the second on.
    bool ClickEnabled(size_t i) const { return Button(i)->GetComponent<ui::Button>()->enabled(); }
    // Shows the question and steps frames until its answers are revealed and clickable.
    void ShowAndReveal(int questID) {
        Show(questID);
        // The limit of 900 frames turns a reveal that never ends into a failed test instead of a
        // hang. Button 0 stands for all of them, since every question added here has at least one
        // answer.
        for (int frame = 0; frame < 900 && !ClickEnabled(0); ++frame) Frame();
        // A fatal assertion in a helper returns from the helper only; the calling test goes on
        // with its next line.
        ASSERT_TRUE(ClickEnabled(0)) << "question " << questID << " never became answerable";
    }

    // The pointer is borrowed from the round's list, which the caller must not delete, and the
    // index is not checked.
    engine::GameObject* Button(size_t i) const { return round->answerBtnList[i].get(); }
    std::string TextOn(size_t i) const { return AnswerButton::AnswerOf(*Button(i)); }
    std::string LetterOn(size_t i) const { return AnswerButton::LetterText(*Button(i))->text; }
    // Tests find an answer by its text because they do not rely on which button it was put on. The
    // first match in list order wins, so equal texts need a search of their own, and null means
    // that no button shows the text.
    engine::GameObject* ButtonShowing(const std::string& text) const {
        for (size_t i = 0; i < round->answerBtnList.size(); ++i)
            if (TextOn(i) == text) return Button(i);
        return nullptr;
    }
    // False means either that no button shows the text or that the event system refused the click,
    // so asserting on the result covers both. Calling SelectAnswer on the round directly skips the
    // click check.
    bool Press(const std::string& text) {
        engine::GameObject* button = ButtonShowing(text);
        return button && ui::EventSystem::Instance->Click(*button);
    }
    void Close() { round->CloseAllQuizProcesses(); }

    // Turns on explanation mode the way a campaign does: its translation's description.
    void UseExplanations() {
        // The campaign name and language stored here are the same as those in the document below,
        // which is how its translation comes to be the selected one.
        io::Prefs::SetString("SelectedCampaignPrefs", "Test");
        io::Prefs::SetString("SelectedLanguagePrefs", "en");
        auto document = std::make_shared<CampaignsUpdateData>();
        document->campaigns.emplace_back();
        document->campaigns[0].name = "Test";
        document->campaigns[0].translations.emplace_back();
        document->campaigns[0].translations[0].language = "en";
        document->campaigns[0].translations[0].description = "AnswerExplaination";
        // The document has to be in place before GetDescriptionValue is called. The assertion
        // after it stops here if the mode is still off, rather than letting the split checks fail
        // for an unclear reason.
        UpdateDataParser::Instance->SetCampaignsUpdateData(document);
        round->GetDescriptionValue();
        ASSERT_TRUE(round->IsAnswersWithExplanation());
    }

    io::TempDataFolder data;
    scenes::GameScreens screens;
    // The round and timer belong to their game objects; these are plain pointers, set in SetUp.
    QuizMngr* round = nullptr;
    QuestionTimer* timer = nullptr;
    // One entry per announced decision, in order. Tests that loop over cases and count decisions
    // clear it first.
    std::vector<bool> decisions;
};

TEST_F(QuestionRound, TwoAnswersUseOnlyTheFirstTwoButtons) {
    const int q = Add({{"Yes", true}, {"No", false}});
    ShowAndReveal(q);
    EXPECT_TRUE(round->quizCanvas->activeSelf());
    EXPECT_EQ(screens.questionLabel->text, "Question 100");
    // The two texts are sorted before comparing, so the check holds whichever button each answer
    // is on.
    std::vector<std::string> shown = {TextOn(0), TextOn(1)};
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"No", "Yes"}));
    for (size_t i : {0u, 1u}) EXPECT_TRUE(Button(i)->activeSelf()) << i;
    // Unused buttons are hidden and also emptied, so a search by text cannot find an old answer on
    // them.
    for (size_t i : {2u, 3u}) {
        EXPECT_FALSE(Button(i)->activeSelf()) << i;
        EXPECT_EQ(TextOn(i), "") << i;
    }
    // "Yes" has 3 characters and "No" has 2, which makes 5. The typing speed is 2 divided by that
    // total, here 0.4, so it shrinks as the answers get longer.
    EXPECT_FLOAT_EQ(round->totalAnswerLength, 5);
    EXPECT_FLOAT_EQ(round->ansTypeSpeed, 2.0f / 5);
}

TEST_F(QuestionRound, AnswerLabelsShareTheSmallestBestFitSize) {
    const std::string longAnswer =
        "A rather long answer that cannot fit on one line of the button at the largest size, so it shrinks";
    // With three answers the resize drops "Four" and leaves the last button unused, yet its label
    // must still get the shared size.
    for (size_t answers : {4u, 3u}) {
        std::vector<Answer> list = {{longAnswer, true}, {"Short", false}, {"Tiny", false}, {"Four", false}};
        list.resize(answers);
        const int q = Add(list);
        ShowAndReveal(q);
        const int size = AnswerButton::AnswerText(*Button(0))->fontSize;
        // The long answer has to push the size below 40; otherwise equal sizes would prove nothing
        // about sharing the smallest one.
        EXPECT_LT(size, 40) << answers << " answers";
        for (size_t i = 0; i < 4; ++i) {
            const ui::Text* label = AnswerButton::AnswerText(*Button(i));
            EXPECT_EQ(label->fontSize, size) << answers << " answers, label " << i;
            // Best fit must be off once the size is set, or each label would go back to choosing
            // its own size.
            EXPECT_FALSE(label->resizeTextForBestFit) << answers << " answers, label " << i;
        }
        // Null decides the question without pressing a button, so that it can be closed and the
        // next one shown.
        round->SelectAnswer(nullptr);
        Close();
    }
}

// The text up to the first # is the answer, the text from there to the next # is the explanation,
// and whatever follows is dropped. "Paris#First part.#Dropped part." gives "Paris" and "First
// part.".
TEST_F(QuestionRound, ExplanationIsSplitFromTheCorrectAnswer) {
    UseExplanations();
    struct Case {
        std::string stored, shown, explanation;
        bool withExplanation;
    } cases[] = {
        {"Paris#The capital since 987.", "Paris", "The capital since 987.", true},
        {"Paris", "Paris", "", false},
        {"Paris#First part.#Dropped part.", "Paris", "First part.", true},
    };
    for (const auto& c : cases) {
        // The correct answer is second in the list, so the split has to find it by its flag and
        // not by its position.
        const int q = Add({{"Lyon", false}, {c.stored, true}});
        ShowAndReveal(q);
        EXPECT_NE(ButtonShowing(c.shown), nullptr) << c.stored;
        // The split writes the shortened answer back into the round's own question, so the
        // explanation is gone from the list after the first showing.
        EXPECT_EQ(Q(q).answers[1].answer, c.shown) << c.stored;
        EXPECT_EQ(round->isCurrentAnswerWithExplanation, c.withExplanation) << c.stored;
        EXPECT_EQ(screens.explanationLabel->text, c.explanation) << c.stored;
        ASSERT_TRUE(Press(c.shown));
        EXPECT_TRUE(decisions.back()) << c.stored;
        Close();
        // The record keeps only the answer, so the question shown again has no explanation.
        ShowAndReveal(q);
        EXPECT_FALSE(round->isCurrentAnswerWithExplanation) << c.stored;
        round->SelectAnswer(nullptr);
        Close();
    }
}

// The pressed button is judged by its text, not by the flag of the answer behind it. Two buttons
// read "Same" and only one comes from the answer flagged correct, but the player cannot tell them
// apart, so both count.
TEST_F(QuestionRound, AWrongAnswerWithTheCorrectTextCountsAsCorrect) {
    for (int pressed : {0, 1}) {
        const int q = Add({{"Same", true}, {"Same", false}, {"Other", false}});
        ShowAndReveal(q);
        std::vector<engine::GameObject*> same;
        for (size_t i = 0; i < 3; ++i)
            if (TextOn(i) == "Same") same.push_back(Button(i));
        // Both matches must exist before they are indexed below.
        ASSERT_EQ(same.size(), 2u);
        ASSERT_TRUE(ui::EventSystem::Instance->Click(*same[static_cast<size_t>(pressed)]));
        EXPECT_TRUE(decisions.back()) << "button " << pressed << " of the two";
        EXPECT_EQ(AnswerButton::Picture(*same[static_cast<size_t>(pressed)])->sprite,
                  round->correctAnswerHighlightedSprite);
        Close();
    }
}

// The list holds question positions, here 0 and 1, not ids. A wrong press adds the position even
// when it is already there; a time-out adds it only when it is absent.
TEST_F(QuestionRound, WrongPressesAlwaysAppendTimeOutsOnlyOnce) {
    const int first = Add({{"Right", true}, {"Wrong", false}});
    const int second = Add({{"Right", true}, {"Wrong", false}});
    // The assertion returns from the lambda only, so after a failed press the step still goes on
    // to its checks.
    const auto wrongPress = [&] { ASSERT_TRUE(Press("Wrong")); };
    const auto timeOut = [&] { round->QuestionTimeUp(); };
    struct Step {
        int question;
        std::function<void()> decide;
        std::vector<int> listAfter;
    } steps[] = {
        {first, wrongPress, {first}},
        {first, wrongPress, {first, first}},
        {first, timeOut, {first, first}},
        {second, timeOut, {first, first, second}},
        {second, wrongPress, {first, first, second, second}},
    };
    // The steps share one list and build on each other, so their order matters. The third is a
    // time-out on a question already listed and adds nothing; the fourth is a time-out on a new
    // question and adds it.
    for (const auto& step : steps) {
        ShowAndReveal(step.question);
        step.decide();
        EXPECT_EQ(round->wrongAnswersList, step.listAfter);
        Close();
    }
    // Time-outs are announced as false just like wrong presses, so the five steps give five false
    // entries.
    EXPECT_EQ(decisions, std::vector<bool>(5, false));
}

TEST_F(QuestionRound, RepeatedQuestionAddsOneRecordButCountsEveryAnswer) {
    const int q = Add({{"Right", true}, {"Wrong", false}}, 4711);
    Advance(2.1);  // the saved categories are rebuilt from the category list 2 s after the start
    ShowAndReveal(q);
    ASSERT_TRUE(Press("Right"));
    Close();
    ShowAndReveal(q);
    ASSERT_TRUE(Press("Wrong"));

    const User& user = *round->userDetailsRef;
    // The second answer finds the question already recorded and adds no record, while the counters
    // below still go up for it.
    ASSERT_EQ(user.statsQuestAnsList->size(), 1u);
    const StatisticsAnswer& record = user.statsQuestAnsList->front();
    EXPECT_EQ(record.questionID, 4711);
    EXPECT_EQ(record.categoryID, 7);
    // Both category numbers in the record come from the question, which Add gives 7. The counters
    // further down belong to entry 0, the category named by the payload.
    EXPECT_EQ(record.questionCategory, 7);
    EXPECT_EQ(record.categoryName, "General");
    // The record keeps the result of the first answer; the later wrong press does not overwrite
    // it.
    EXPECT_TRUE(record.isCorrect);
    EXPECT_EQ(record.questIndex, -1);  // the round's list is its own read, not the loader's
    EXPECT_TRUE(log.Contains("question already added"));
    EXPECT_EQ(user.totalAttemptedQuestions, 2);
    EXPECT_EQ(user.totalCorrectAnswers, 1);
    EXPECT_EQ(user.totalWrongAnswers, 1);
    // One correct answer is worth 10 points, and the wrong one takes nothing away.
    EXPECT_EQ(user.quizScore, 10);
    ASSERT_EQ(user.savingCatgryData->size(), 1u);
    EXPECT_EQ((*user.savingCatgryData)[0].categoryCorrectAnsCount, 1);
    EXPECT_EQ((*user.savingCatgryData)[0].categoryWrongAnsCount, 1);
    const Category& category = round->catListHolderRef.categoryList[0];
    EXPECT_EQ(category.noOfCorrectAnswers, 1);
    EXPECT_EQ(category.ansVal, 2);
    EXPECT_FALSE(category.scanResult);
}

TEST_F(QuestionRound, ProgressEntryOfTheCategoryShowsItsCorrectAnswers) {
    // Moves past the rebuild of the saved categories, which happens 2 s after the start, before
    // any answer is counted.
    Advance(2.1);
    const int q = Add({{"Right", true}, {"Wrong", false}});
    // Category code 1 is progress entry 0, whose text child "questCounterTxt" holds the count.
    engine::GameObject* counter = screens.progressEntries[0]->FindChild("questCounterTxt");
    ASSERT_NE(counter, nullptr) << "progress entry without a questCounterTxt child";
    // Two of the three presses are right, so the label must read "2": a wrong answer neither
    // raises nor lowers it.
    for (const char* answer : {"Right", "Wrong", "Right"}) {
        ShowAndReveal(q);
        ASSERT_TRUE(Press(answer));
        Close();
    }
    EXPECT_EQ(counter->GetComponent<ui::Text>()->text, "2");
}

// The score and the attempts go up whatever the lists hold, and so does the wrong count. A correct
// answer raises the player's correct count only if there is both a category and a saved entry; the
// category's own count needs only the category.
TEST_F(QuestionRound, CountersFollowTheCategoryAndSavedLists) {
    struct Case {
        const char* name;
        size_t categories, saved;
        bool correct;
        // A categoryCorrect of -1 marks the cases without a category, where there is no entry to
        // look at.
        int correctCount, wrongCount, categoryCorrect;
    } cases[] = {
        {"no categories, correct", 0, 0, true, 0, 0, -1},
        {"no categories, wrong", 0, 0, false, 0, 1, -1},
        {"category but nothing saved, correct", 1, 0, true, 0, 0, 1},
        {"category and saved, correct", 1, 1, true, 1, 0, 1},
        {"category and saved, wrong", 1, 1, false, 0, 1, 0},
    };
    // A rebuild inside the loop would replace the saved list that each case sets up.
    Advance(2.1);  // past the start's rebuild of the saved categories
    for (const auto& c : cases) {
        // A new player for each case starts the counters at zero, so the expected values hold for
        // one answer.
        round->userDetailsRef = std::make_shared<User>();
        round->catListHolderRef.categoryList.assign(c.categories, Category{});
        round->userDetailsRef->savingCatgryData->assign(c.saved, SavedCategory{});
        const int q = Add({{"Right", true}, {"Wrong", false}});
        ShowAndReveal(q);
        ASSERT_TRUE(Press(c.correct ? "Right" : "Wrong"));
        const User& user = *round->userDetailsRef;
        EXPECT_EQ(user.quizScore, c.correct ? 10 : 0) << c.name;
        EXPECT_EQ(user.totalAttemptedQuestions, 1) << c.name;
        EXPECT_EQ(user.totalCorrectAnswers, c.correctCount) << c.name;
        EXPECT_EQ(user.totalWrongAnswers, c.wrongCount) << c.name;
        if (c.categoryCorrect >= 0) {
            EXPECT_EQ(round->catListHolderRef.categoryList[0].noOfCorrectAnswers, c.categoryCorrect) << c.name;
        }
        Close();
    }
}

// The total is the quiz score plus the bonus, held at zero: 300 - 500 would be -200 and gives 0,
// while 40 - 10 gives 30. It is worked out afresh on each call, as the case after 350 shows by
// returning to 0.
TEST_F(QuestionRound, BonusScoreNeverMakesTheTotalNegative) {
    struct Case {
        int quizScore, bonus, total;
    } cases[] = {{300, -500, 0}, {300, -300, 0}, {300, 50, 350}, {0, 0, 0}, {40, -10, 30}};
    for (const auto& c : cases) {
        round->userDetailsRef->quizScore = c.quizScore;
        round->UpdateUserBonusScore(c.bonus);
        EXPECT_EQ(round->userDetailsRef->totalScore, c.total) << c.quizScore << " + " << c.bonus;
    }
}

TEST_F(QuestionRound, QuestionPictureIsDecodedOnceAndKept) {
    media::Texture texture(4, 4, "q");
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture.SetPixel(x, y, {10, 200, 10, 255});
    const auto png = media::EncodePng(texture);
    const auto path = data / "question.png";
    ASSERT_TRUE(io::Files::WriteAll(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size())));
    const int q = Add({{"Yes", true}, {"No", false}});
    Q(q).spritePath = path.string();

    Show(q);
    // Holding a shared pointer keeps this sprite alive, so the later comparison by address can
    // only match the very same object.
    const auto decoded = Q(q).quest_sprite;
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(round->questionImage->sprite, decoded);
    round->SelectAnswer(nullptr);
    Close();
    // With the image cleared and the file deleted, the second showing can get the sprite only from
    // the question, where the first showing stored it.
    round->questionImage->sprite = nullptr;
    ASSERT_TRUE(io::Files::Delete(path));
    Show(q);
    EXPECT_EQ(round->questionImage->sprite, decoded);

    const int missing = Add({{"Yes", true}, {"No", false}});
    Q(missing).spritePath = (data / "absent.png").string();
    Show(missing);
    // A path whose file is absent leaves the image empty: neither the default picture nor the one
    // from the previous question is shown.
    EXPECT_EQ(round->questionImage->sprite, nullptr);
}

// typeIndex counts from 1, so 2 picks the second entry of categorySpriteImgs. The default picture
// is used for 1, whose entry is null, and for 0, -1 and 3, which lie outside the two entries.
TEST_F(QuestionRound, QuestionWithoutPictureShowsItsCategoryPictureOrTheDefault) {
    const auto second = std::make_shared<media::Sprite>();
    round->categorySpriteImgs = {nullptr, second};
    struct Case {
        int typeIndex;
        bool categoryPicture;
    } cases[] = {{0, false}, {-1, false}, {1, false}, {2, true}, {3, false}};
    for (const auto& c : cases) {
        const int q = Add({{"Yes", true}, {"No", false}});
        Q(q).typeIndex = c.typeIndex;
        // Clearing the image first makes sure that the sprite checked below was set by this
        // showing.
        round->questionImage->sprite = nullptr;
        Show(q);
        EXPECT_EQ(round->questionImage->sprite, c.categoryPicture ? second : round->defaultQuestionSprite)
            << "typeIndex " << c.typeIndex;
        round->SelectAnswer(nullptr);
        Close();
    }
}

TEST_F(QuestionRound, CloseResetsTheButtonsAndKeepsTheLetters) {
    const int q = Add({{"Right", true}, {"Wrong", false}, {"Other", false}});
    ShowAndReveal(q);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(LetterOn(i), std::string(1, static_cast<char>('A' + i)));
    // Both buttons are looked up before the press, and the pointers are then used to check the
    // marks it leaves.
    engine::GameObject* wrong = ButtonShowing("Wrong");
    engine::GameObject* right = ButtonShowing("Right");
    ASSERT_TRUE(Press("Wrong"));
    // A wrong press marks two buttons: a cross on the pressed one and a tick on the correct one.
    // Each mark takes the place of the letter, so both letters are emptied.
    EXPECT_TRUE(AnswerButton::Cross(*wrong)->activeSelf());
    EXPECT_TRUE(AnswerButton::Tick(*right)->activeSelf());
    EXPECT_EQ(AnswerButton::LetterText(*wrong)->text, "");
    EXPECT_EQ(AnswerButton::LetterText(*right)->text, "");
    EXPECT_FALSE(round->isAllProcessDone);
    Advance(1);

    Close();
    EXPECT_FALSE(round->quizCanvas->activeSelf());
    EXPECT_TRUE(round->isAllProcessDone);
    EXPECT_FALSE(round->answerBtnPressed);
    EXPECT_FALSE(round->ansResultStatus);
    EXPECT_FALSE(round->answerBtnObjTemp);
    EXPECT_EQ(round->numOfAskedQuestions, 1);
    // The loop covers all four buttons although the question used three, because closing must also
    // bring back the hidden one and put every button in its original order for the next question.
    for (size_t i = 0; i < 4; ++i) {
        engine::GameObject& button = *Button(i);
        EXPECT_TRUE(button.activeSelf()) << i;
        EXPECT_EQ(button.GetSiblingIndex(), static_cast<int>(i)) << i;
        EXPECT_EQ(LetterOn(i), std::string(1, static_cast<char>('A' + i))) << i;
        EXPECT_EQ(TextOn(i), "") << i;
        EXPECT_FALSE(AnswerButton::Tick(button)->activeSelf()) << i;
        EXPECT_FALSE(AnswerButton::Cross(button)->activeSelf()) << i;
        EXPECT_EQ(AnswerButton::Picture(button)->sprite, round->answerbtnNormalSprite[i]) << i;
        // Clicks stay off until the next reveal turns them on. The interactable flag is a separate
        // one and stays true.
        EXPECT_FALSE(ClickEnabled(i)) << i;
        EXPECT_TRUE(button.GetComponent<ui::Button>()->interactable) << i;
    }
}

TEST_F(QuestionRound, AnswersAreTypedWholeCodePointsAtATime) {
    // The text mixes characters of one, two and three bytes in UTF-8, so typing by bytes would
    // show broken characters on the way.
    const std::string answer = "Ça — 日本語 ✓";
    const int q = Add({{answer, true}});
    Show(q);
    EXPECT_FLOAT_EQ(round->totalAnswerLength, static_cast<float>(text::CodePointCount(answer)));
    // The label holds the whole answer for the font-size routine, then is emptied and typed.
    std::vector<std::string> seen;
    bool emptied = false;
    for (int frame = 0; frame < 900 && !ClickEnabled(0); ++frame) {
        Frame();
        emptied = emptied || TextOn(0).empty();
        // A text is stored only when it differs from the last one, so frames in which nothing was
        // typed do not count as steps.
        if (emptied && (seen.empty() || seen.back() != TextOn(0))) seen.push_back(TextOn(0));
    }
    ASSERT_TRUE(ClickEnabled(0));
    EXPECT_EQ(TextOn(0), answer);
    size_t typed = 0;
    for (const auto& text : seen) {
        if (text.empty()) continue;
        // Each text seen must be the beginning of the answer and exactly one code point longer
        // than the one before. Two code points typed in one frame would fail here too.
        EXPECT_EQ(answer.compare(0, text.size(), text), 0) << text;
        EXPECT_EQ(text::CodePointCount(text), ++typed) << "one code point per step, never part of one";
    }
    EXPECT_EQ(typed, text::CodePointCount(answer));
}

// The first action decides the question and the second must change nothing. The second goes to the
// round directly, because clicks are already off by then and a press would never reach it.
TEST_F(QuestionRound, AQuestionIsDecidedOnce) {
    struct Case {
        const char* name;
        std::function<void()> first, second;
        bool result;
    } cases[] = {
        {"press after a time-out", [&] { round->QuestionTimeUp(); }, [&] { round->SelectAnswer(ButtonShowing("Right")); },
         false},
        {"second press", [&] { ASSERT_TRUE(Press("Right")); }, [&] { round->SelectAnswer(ButtonShowing("Wrong")); }, true},
        {"time-out after a press", [&] { ASSERT_TRUE(Press("Wrong")); }, [&] { round->QuestionTimeUp(); }, false},
    };
    for (const auto& c : cases) {
        // Decisions, player and wrong list are reset so that each case counts one question alone.
        decisions.clear();
        round->userDetailsRef = std::make_shared<User>();
        round->wrongAnswersList.clear();
        const int q = Add({{"Right", true}, {"Wrong", false}});
        ShowAndReveal(q);
        c.first();
        c.second();
        EXPECT_EQ(decisions, std::vector<bool>{c.result}) << c.name;
        EXPECT_EQ(round->userDetailsRef->totalAttemptedQuestions, 1) << c.name;
        // A question decided as wrong leaves exactly one entry, whichever way it was decided; a
        // correct one leaves none.
        EXPECT_EQ(round->wrongAnswersList.size(), c.result ? 0u : 1u) << c.name;
        EXPECT_FALSE(ui::EventSystem::Instance->Click(*Button(0))) << c.name << ": clicks stay off";
        Close();
    }
}

TEST_F(QuestionRound, TimeOutDuringTheRevealKeepsTheClicksOff) {
    const int q = Add({{"Right", true}, {"Wrong", false}, {"Other", false}});
    Show(q);
    // The time-out has to come while the answers are still being revealed, so this wait is kept
    // short.
    Advance(0.7);
    round->QuestionTimeUp();
    // Long enough for the reveal to finish. Its end normally turns the clicks on, but must not do
    // so for a question that is already decided.
    Advance(6);
    EXPECT_FALSE(TextOn(0).empty());  // the reveal ran to its end
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(ClickEnabled(i)) << i;
    EXPECT_EQ(decisions, std::vector<bool>{false});
}

// The list holds one question, so 0 is the only valid position and both 1 and -1 miss it. The
// third case asks for 0 while there is no list at all.
TEST_F(QuestionRound, PositionOutsideTheListCountsAsTimedOut) {
    Add({{"Right", true}, {"Wrong", false}});
    struct Case {
        const char* name;
        bool withList;
        int questID;
    } cases[] = {{"past the end", true, 1}, {"negative", true, -1}, {"no list yet", false, 0}};
    for (const auto& c : cases) {
        decisions.clear();
        log.Clear();
        // This copy keeps the list alive while the round's pointer is reset, so it can be put back
        // before closing.
        auto list = round->allQuiz;
        if (!c.withList) round->allQuiz.reset();
        Show(c.questID);
        EXPECT_EQ(decisions, std::vector<bool>{false}) << c.name;
        EXPECT_TRUE(log.Contains("is not in the round's list")) << c.name;
        // Waits longer than the 20 seconds of a full countdown, so a timer that had been started
        // would have added a second decision.
        Advance(25);
        EXPECT_EQ(decisions.size(), 1u) << c.name << ": no time-out follows";
        // The question was never shown, so it is decided as wrong but not counted as an attempt.
        EXPECT_EQ(round->userDetailsRef->totalAttemptedQuestions, 0) << c.name;
        round->allQuiz = list;
        Close();
    }
}

TEST_F(QuestionRound, PayloadsOfTheWrongTypeAreIgnored) {
    const int q = Add({{"Right", true}, {"Wrong", false}});
    auto original = round->userDetailsRef;
    // Each message id gets a payload of the wrong type, and the question message also gets an
    // empty reference. None may open the canvas or replace the player.
    Publish(MSG_ID::SEND_SELECTED_QUESTION_DETAILS, std::make_shared<User>());
    Publish(MSG_ID::SEND_SELECTED_QUESTION_DETAILS, engine::AnyRef());
    Publish(MSG_ID::SET_USER_STATS_ATSTART, std::make_shared<QuestionRecvFormat>());
    EXPECT_FALSE(round->quizCanvas->activeSelf());
    EXPECT_EQ(round->userDetailsRef, original);
    EXPECT_FALSE(log.Contains("Received Question Data Here"));

    auto user = std::make_shared<User>();
    user->username = "Ada";
    // Accepting a player rebuilds the saved categories from the category list, so the "Old" entry
    // and its counts give way to a "Quiz" entry that starts at zero.
    user->savingCatgryData->push_back({"Old", 5, 5, 5});
    Publish(MSG_ID::SET_USER_STATS_ATSTART, user);
    EXPECT_EQ(round->userDetailsRef, user);
    ASSERT_EQ(user->savingCatgryData->size(), 1u);
    EXPECT_EQ((*user->savingCatgryData)[0].headerName, "Quiz");
    EXPECT_EQ((*user->savingCatgryData)[0].categoryCorrectAnsCount, 0);
    // A valid payload after the ignored ones still opens the question, so the round has kept
    // listening.
    Show(q);
    EXPECT_TRUE(round->quizCanvas->activeSelf());
}

}  // namespace
