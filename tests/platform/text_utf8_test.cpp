// Stepping UTF-8 by code point, including bytes that are not valid UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/Utf8.h"

namespace {

// Decodes byte strings to code points, encodes them back, and cuts strings at code point
// boundaries. Decoding and counting are checked against the same table, because they must step
// over bad bytes in the same way.
TEST(UiUtf8, DecodesEachSequenceAndReadsABadByteAsOneReplacement) {
    struct Case {
        const char* label;
        std::string bytes;
        std::vector<char32_t> codePoints;
    };
    // A bad sequence costs one replacement per byte, so E2 82 gives two and the surrogate ED A0 80
    // gives three. The literal after \x80 is split because a hex escape would otherwise take the
    // following b as another digit.
    const Case cases[] = {
        {"ASCII", "ab", {'a', 'b'}},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {0xE9, 0x20AC, 0x1F600}},
        {"stray continuation byte", "a\x80" "b", {'a', text::kReplacementCharacter, 'b'}},
        {"sequence cut short", "\xE2\x82", {text::kReplacementCharacter, text::kReplacementCharacter}},
        {"overlong form", "\xC0\xAF", {text::kReplacementCharacter, text::kReplacementCharacter}},
        {"surrogate", "\xED\xA0\x80", std::vector<char32_t>(3, text::kReplacementCharacter)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::DecodeUtf8(c.bytes), c.codePoints) << c.label;
        EXPECT_EQ(text::CodePointCount(c.bytes), c.codePoints.size()) << c.label;
    }
}

TEST(UiUtf8, EncodesWhatItDecodes) {
    const std::string original = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    std::string encoded;
    for (char32_t c : text::DecodeUtf8(original)) text::AppendUtf8(encoded, c);
    EXPECT_EQ(encoded, original);
}

TEST(UiUtf8, CutsAndErasesWholeCodePoints) {
    // The é takes two bytes, C3 A9, so two code points keep three bytes. Asking for more than
    // there are returns the whole text.
    EXPECT_EQ(text::FirstCodePoints("h\xC3\xA9llo", 2), "h\xC3\xA9");
    EXPECT_EQ(text::FirstCodePoints("ab", 5), "ab");

    std::string typed = "a\xF0\x9F\x98\x80";
    text::RemoveLastCodePoint(typed);
    EXPECT_EQ(typed, "a");
    std::string cut = "a\xE2\x82";  // each byte of a cut sequence is its own code point
    text::RemoveLastCodePoint(cut);
    EXPECT_EQ(cut, "a\xE2");
    // Removing from an empty string must leave it empty.
    std::string empty;
    text::RemoveLastCodePoint(empty);
    EXPECT_EQ(empty, "");
}

}  // namespace
