// The main scene with an Arabic campaign selected: the answers and the question's category show shaped, the
// answers right-aligned, while the question round keeps answering on the logical texts, and picking English
// restores the screen.
#include <gtest/gtest.h>

#include "content/UpdateAPIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "quiz/AnswerButton.h"
#include "quiz/QuizMngr.h"
#include "tests/support/ArabicCampaign.h"
#include "tests/support/MainGameFixture.h"

namespace {

class ArabicMainScene : public testsupport::MainGameFixture {
protected:
    QuizMngr& Round() { return *QuizMngr::Instance; }
    static ui::Text* CopyOf(const ui::Text& label) {
        auto* copy = label.gameObject().FindChild(label.gameObject().name + "_ArabicTranslator");
        return copy && copy->activeSelf() ? copy->GetComponent<ui::Text>() : nullptr;
    }
    bool AnswersTyped() {
        if (!Round().quizCanvas->activeSelf()) return false;
        for (auto& button : Round().answerBtnList) {
            const ui::Text* copy = CopyOf(*AnswerButton::AnswerText(*button));
            if (!copy || copy->text.empty() || AnswerButton::AnswerOf(*button).size() < 6) return false;
        }
        return true;
    }
};

TEST_F(ArabicMainScene, AnswersShowShapedAndRightAlignedWhileTheRoundAnswersOnLogicalTexts) {
    testsupport::WriteArabicCampaign(data / "UpdateData");
    LoadMainGame();
    RegisterAndStart("Layla");
    ASSERT_TRUE(RunUntil([&] { return AnswersTyped(); }, 60));
    Advance(2);  // the last letters typed

    engine::GameObject* right = nullptr;
    for (auto& button : Round().answerBtnList) {
        const ui::Text& source = *AnswerButton::AnswerText(*button);
        const ui::Text* copy = CopyOf(source);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->alignment, ui::TextAnchor::MiddleRight);
        EXPECT_EQ(source.color.a, 0);
        EXPECT_NE(copy->text, source.text);  // presentation forms in display order
        EXPECT_GE(static_cast<unsigned char>(copy->text[0]), 0xEF) << copy->text;  // U+FExx
        if (source.text == "القاهرة") right = button.get();
    }
    ASSERT_NE(right, nullptr) << "the logical answer text is what the round wrote";
    // The question's category, named in the campaign's language, shows shaped as well.
    const ui::Text& category = *Round().questionCategoryTxt;
    EXPECT_EQ(category.text, "عام");
    const ui::Text* categoryCopy = CopyOf(category);
    ASSERT_NE(categoryCopy, nullptr);
    EXPECT_EQ(category.color.a, 0);
    EXPECT_GE(static_cast<unsigned char>(categoryCopy->text[0]), 0xEF) << categoryCopy->text;  // U+FExx

    const int before = Round().userDetailsRef->quizScore;
    ASSERT_TRUE(ui::EventSystem::Instance->Click(*right));
    Advance(1);
    EXPECT_GT(Round().userDetailsRef->quizScore, before);

    io::Prefs::SetString("SelectedLanguagePrefs", "en");
    UpdateAPIManager::onLangChanged.Raise("en");
    Advance(0.1);
    for (auto& button : Round().answerBtnList) {
        const ui::Text& source = *AnswerButton::AnswerText(*button);
        EXPECT_EQ(CopyOf(source), nullptr);
        EXPECT_EQ(source.color.a, 1);
        EXPECT_EQ(source.alignment, ui::TextAnchor::MiddleLeft);
    }
}

}  // namespace
