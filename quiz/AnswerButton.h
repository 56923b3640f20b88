#pragma once
// The parts of an answer button: its picture, click, answer label, letter label and the two mark
// pictures, found by the child names the scene gives them.
#include <string>

#include "content/InterfaceText.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

struct AnswerButton {
    static ui::Text* AnswerText(const engine::GameObject& button);
    static ui::Text* LetterText(const engine::GameObject& button);
    // The interface-text entry of the letter of the answer in place `slot` (0 to 3), and its text.
    static const char* LetterIdentifier(int slot);
    static std::string Letter(int slot) { return content::InterfaceText(LetterIdentifier(slot)); }
    static engine::GameObject* Tick(const engine::GameObject& button);
    static engine::GameObject* Cross(const engine::GameObject& button);
    static ui::Image* Picture(const engine::GameObject& button) { return button.GetComponent<ui::Image>(); }
    static void SetClickEnabled(const engine::GameObject& button, bool enabled);
    static std::string AnswerOf(const engine::GameObject& button);
    // Shows a tick or cross at half size, pulses it to 0.7 three times back and forth, settles at 0.5.
    static void ShowMark(engine::GameObject& mark);
};
