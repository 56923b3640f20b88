/*
 * Plays the main scene up to the first typed answer while the object is constructed, so a
 * benchmark starts from a known moment. The room client is registered before the scene loads, and
 * Reach then steps the loop through each stage, returning a text for the first stage that does not
 * come. That text is kept for failure().
 */
#include "bench/support/ShownQuestion.h"

#include "platform/net/room/Room.h"
#include "platform/text/Utf8.h"
#include "quiz/AnswerButton.h"
#include "quiz/QuizMngr.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/MainGameDriving.h"

namespace bench {

ShownQuestion::ShownQuestion() {
    net::Room::SetClient(&client_);
    net::Room::PollEachFrame(loop_);
    scenes::RegisterAll(loop_.scenes());
    failure_ = Reach();
}

ShownQuestion::~ShownQuestion() {
    loop_.scenes().UnloadAll();  // the scene's listeners leave before the client goes
    net::Room::SetClient(nullptr);
}

std::string ShownQuestion::Reach() {
    loop_.scenes().LoadScene(scenes::kMainGame);
    if (std::string failure = testsupport::StartGameAs(loop_, client_, "Bench"); !failure.empty()) return failure;
    if (!testsupport::StepUntil(loop_, [] { return QuizMngr::Instance && QuizMngr::Instance->quizCanvas->activeSelf(); }, 40))
        return "no question shown";
    // The labels hold the whole answers while their font size is settled, are cleared, then typed.
    if (!testsupport::StepUntil(loop_, [this] { return TypedCodePoints() == 0; }, 2)) return "answer labels never cleared";
    // Text alone would not prove typing, since the labels are filled earlier for sizing; only text
    // after the cleared state does.
    if (!testsupport::StepUntil(loop_, [this] { return TypedCodePoints() > 0; }, 2)) return "no answer typed";
    return {};
}

// Needs a live QuizMngr::Instance, which Reach waits for before its first call.
size_t ShownQuestion::TypedCodePoints() const {
    size_t count = 0;
    for (const auto& button : QuizMngr::Instance->answerBtnList)
        if (const ui::Text* label = button ? AnswerButton::AnswerText(*button) : nullptr)
            count += text::CodePointCount(label->text);
    return count;
}

}  // namespace bench
