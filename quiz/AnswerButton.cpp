/*
 * Looks up the parts of an answer button by child name on each call and keeps no state. The
 * lookups return null for a missing child or component, and the helpers built on them tolerate
 * that, giving an empty answer text or leaving the click alone.
 */
#include "quiz/AnswerButton.h"

#include <algorithm>

#include "platform/ui/Tween.h"

namespace {
template <class T>
T* ChildComponent(const engine::GameObject& button, const char* child) {
    auto* object = button.FindChild(child);
    return object ? object->GetComponent<T>() : nullptr;
}
}  // namespace

ui::Text* AnswerButton::AnswerText(const engine::GameObject& button) { return ChildComponent<ui::Text>(button, "AnswerText"); }
ui::Text* AnswerButton::LetterText(const engine::GameObject& button) { return ChildComponent<ui::Text>(button, "ImgCircleText"); }
const char* AnswerButton::LetterIdentifier(int slot) {
    static const char* const identifiers[] = {"answerLetterATxt", "answerLetterBTxt", "answerLetterCTxt",
                                              "answerLetterDTxt"};
    // Slots outside 0 to 3 are pulled to the nearest end: -1 gives the A entry, 7 the D entry.
    return identifiers[std::clamp(slot, 0, 3)];
}
engine::GameObject* AnswerButton::Tick(const engine::GameObject& button) { return button.FindChild("smallTickImg"); }
engine::GameObject* AnswerButton::Cross(const engine::GameObject& button) { return button.FindChild("smallCrossImg"); }

void AnswerButton::SetClickEnabled(const engine::GameObject& button, bool enabled) {
    if (auto* click = button.GetComponent<ui::Button>()) click->SetEnabled(enabled);
}

std::string AnswerButton::AnswerOf(const engine::GameObject& button) {
    const ui::Text* label = AnswerText(button);
    return label ? label->text : std::string();
}

void AnswerButton::ShowMark(engine::GameObject& mark) {
    mark.rect.localScale = {0.5f, 0.5f, 1};
    mark.SetActive(true);
    engine::Ref<engine::GameObject> target(&mark);
    // Three yoyo loops run 0.5 to 0.7, back to 0.5 and up to 0.7, so the pulse ends enlarged and
    // the completion step shrinks it. The reference lets that step skip a mark destroyed
    // meanwhile.
    ui::DoScale(mark, {0.7f, 0.7f, 1}, 0.5f)->SetLoops(3, ui::LoopType::Yoyo)->OnComplete([target] {
        if (target) ui::DoScale(*target, {0.5f, 0.5f, 1}, 0.5f);
    });
}
