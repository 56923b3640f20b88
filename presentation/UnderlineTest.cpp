/*
 * Turns each text delivered by WatchText into underscores on its own label.
 */
#include "presentation/UnderlineTest.h"

#include "platform/engine/Log.h"
#include "platform/text/Utf8.h"
#include "presentation/TextWatch.h"

void UnderlineTest::Start() {
    curTxt = GetComponent<ui::Text>();
    if (!sourceTxt || !curTxt) return;
    UpdateUnderline(curTxt->text);
    WatchText(*this, sourceTxt, [this](const std::string& value) { UpdateUnderline(value); });
}

void UnderlineTest::UpdateUnderline(const std::string& source) {
    engine::Log::Error("UpdateUnderline");
    // Built separately because Start passes curTxt->text itself as the source. Decoding counts
    // characters, not bytes: "Hi you" gives 4 + 1 + 6 = 11 underscores.
    std::string underline;
    for (char32_t c : text::DecodeUtf8(source)) underline += c == ' ' ? "_" : "__";
    if (curTxt) curTxt->text = std::move(underline);
}
