/*
 * Writes each text the watch reports back to the label on the same object, shortened where needed.
 */
#include "presentation/CutSentence.h"

#include "platform/engine/Log.h"
#include "platform/text/Utf8.h"
#include "presentation/TextWatch.h"

void CutSentence::Start() {
    myText = GetComponent<ui::Text>();
    if (!myText) return;
    WatchText(*this, myText, [this](const std::string& value) {
        if (myText) myText->text = CutText(value);
    });
}

std::string CutSentence::CutText(const std::string& txt) const {
    if (symbolsLimit < 4 || text::CodePointCount(txt) <= static_cast<size_t>(symbolsLimit)) return txt;
    engine::Log::Error("CutText changed");
    // Three code points make room for the dots: with a limit of 20, a 25-character text keeps 17
    // and ends up at exactly 20, so cutting the result again changes nothing.
    return std::string(text::FirstCodePoints(txt, static_cast<size_t>(symbolsLimit - 3))) + "...";
}
