// Shaping and re-wrapping of logical texts on a layout label with fixed-width metrics: 10-unit type
// advances 6 units a code point, so a label 30 units wide holds five code points a line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StubFontMetrics.h"
#include "presentation/RightToLeftWrap.h"
#include "tests/support/EngineFixture.h"

namespace {

using Lines = std::vector<std::u32string>;

// One row of the table: a text in logical order, the label's width in units and the options, with
// the lines the label must show afterwards. An empty list in expected means no line at all, while
// an empty string inside the list is a blank line that takes up its place.
struct WrapCase {
    const char* name;
    const char* logical;
    float width;
    text::ShapingOptions options;
    Lines expected;  // display code points, line by line
};

// Isolated dal, reh and waw (letters that join to neither side), beh's initial and final forms, and
// the forms of the other words used below.
constexpr char32_t kDal = 0xFEA9, kReh = 0xFEAD, kWaw = 0xFEED;
// Final and initial forms in a display string tell where in the word the letter stood: logical
// beh-beh shows as final then initial, because the first letter lies on the right.
constexpr char32_t kBehInitial = 0xFE91, kBehFinal = 0xFE90, kFatha = 0x064E;
constexpr char32_t kAlef = 0xFE8D, kSeenInitial = 0xFEB3, kMeemFinal = 0xFEE2, kMeemIsolated = 0xFEE1;
// Lam followed by alef takes one glyph, so the four letters of the LamAlefInsideAWord row give
// three code points: isolated meem, final lam-alef, initial seen. The meem is isolated because
// alef does not join to the letter after it.
constexpr char32_t kQafInitial = 0xFED7, kLamAlefIsolated = 0xFEFB, kLamAlefFinal = 0xFEFC;

// Width decides the breaks in logical order, and only then is each line turned. At 30 units the
// first five code points, dal dal space reh reh, take exactly 5 * 6 = 30 and stay on line one,
// shown as reh reh space dal dal; the two waws go below. Turning the whole text before breaking it
// would put the last word on top. At 12 units each two-letter word fills a line exactly.
const WrapCase kCases[] = {
    {"OneLineReadsRightToLeft", "دد رر", 600, {}, {{kReh, kReh, ' ', kDal, kDal}}},
    {"FirstWordsStandOnTheFirstLine", "دد رر وو", 30, {}, {{kReh, kReh, ' ', kDal, kDal}, {kWaw, kWaw}}},
    {"ThreeLines", "دد رر وو", 12, {}, {{kDal, kDal}, {kReh, kReh}, {kWaw, kWaw}}},
    {"LatinRunKeepsItsOrder", "اسم Ali", 600, {}, {{'A', 'l', 'i', ' ', kMeemFinal, kSeenInitial, kAlef}}},
    {"LatinFirstReadsLeftToRight", "Ali اسم", 600, {}, {{'A', 'l', 'i', ' ', kMeemFinal, kSeenInitial, kAlef}}},
    {"LatinTextStaysAsWritten", "Score: 10", 600, {}, {{'S', 'c', 'o', 'r', 'e', ':', ' ', '1', '0'}}},
    {"WrappedLatinTextKeepsItsFirstWordsFirst", "ab cd ef", 30, {}, {{'a', 'b', ' ', 'c', 'd'}, {'e', 'f'}}},
    {"NoLetterReadsRightToLeft", "1 - 2", 600, {}, {{'2', ' ', '-', ' ', '1'}}},
    {"DigitsKeepTheirOrder", "رقم 12", 600, {}, {{'1', '2', ' ', kMeemFinal, kQafInitial, kReh}}},
    {"HinduNumbers", "رقم 12", 600, {.useHinduNumbers = true},
     {{0x0661, 0x0662, ' ', kMeemFinal, kQafInitial, kReh}}},
    {"LamAlefIsOneGlyph", "لا", 600, {}, {{kLamAlefIsolated}}},
    {"LamAlefInsideAWordLeavesNoFiller", "سلام", 600, {}, {{kMeemIsolated, kLamAlefFinal, kSeenInitial}}},
    {"TashkeelOffDropsTheMarks", "بَب", 600, {}, {{kBehFinal, kBehInitial}}},
    {"TashkeelOnKeepsTheMarkAfterItsLetter", "بَب", 600, {.showTashkeel = true}, {{kBehFinal, kBehInitial, kFatha}}},
    {"Paragraphs", "دد\nرر", 600, {}, {{kDal, kDal}, {kReh, kReh}}},
    {"CarriageReturnsAreDropped", "دد\r\nرر\r", 600, {}, {{kDal, kDal}, {kReh, kReh}}},
    {"BlankParagraphKeepsItsLine", "دد\n\nرر", 600, {}, {{kDal, kDal}, {}, {kReh, kReh}}},
    {"BlankLinesAtTheEndAreDropped", "دد\n\n\n", 600, {}, {{kDal, kDal}}},
    {"DoubleSpacesInsideALineSurvive", "دد  رر", 600, {}, {{kReh, kReh, ' ', ' ', kDal, kDal}}},
    {"SpacesAtLineEndsAreTrimmed", "  دد رر  ", 600, {}, {{kReh, kReh, ' ', kDal, kDal}}},
    {"WrappedParagraphThenAnother", "دد رر وو\nبب", 30, {},
     {{kReh, kReh, ' ', kDal, kDal}, {kWaw, kWaw}, {kBehFinal, kBehInitial}}},
    {"EmptyText", "", 600, {}, {}},
};

// Decodes before splitting, so lines are compared by code point and not by UTF-8 byte. Two
// newlines in a row give an empty line between them, and a newline at the end gives an empty last
// line, which makes untrimmed blank lines show up as a mismatch.
Lines SplitLines(const std::string& display) {
    Lines lines;
    // Without this return an empty display would count as one blank line and the EmptyText row,
    // which expects none, would fail.
    if (display.empty()) return lines;
    std::u32string line;
    for (char32_t c : text::DecodeUtf8(display)) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    // No newline closes the last line, so it is added here.
    lines.push_back(line);
    return lines;
}

class RightToLeftWrapTest : public testsupport::EngineFixture, public ::testing::WithParamInterface<WrapCase> {
protected:
    // The metrics are shared by all labels, so the ones in use before are kept and put back in
    // TearDown; otherwise later tests would measure with the stub.
    void SetUp() override { previous_ = ui::Fonts::SetMetrics(std::make_shared<ui::StubFontMetrics>()); }
    void TearDown() override { ui::Fonts::SetMetrics(previous_); }

    // The font size of 10 is what makes a code point 6 units wide, so the widths in the table hold
    // only for labels made here.
    ui::Text& Label(float width) {
        auto* object = engine::GameObject::Create("Label");
        object->rect.sizeDelta = {width, 12};  // one line tall: lines below it must not be lost
        auto* label = object->AddComponent<ui::Text>();
        label->fontSize = 10;
        return *label;
    }

private:
    std::shared_ptr<ui::FontMetrics> previous_;
};

// The wrapped result is read back from the label's own text, where WrapRightToLeft leaves it with
// newlines between the lines.
TEST_P(RightToLeftWrapTest, DisplayLines) {
    const WrapCase& c = GetParam();
    ui::Text& label = Label(c.width);
    WrapRightToLeft(label, c.logical, c.options);
    EXPECT_EQ(SplitLines(label.text), c.expected);
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, RightToLeftWrapTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
