/*
 * Shapes a paragraph once in the constructor, then reorders any range of it on request. Text, bidi
 * types and levels are parallel arrays: index i means the same code point in all three, so
 * whatever drops a code point must drop its type and level too. Lines are reordered with the
 * direction resolved for the whole paragraph, not one of their own.
 */
#include "platform/text/RightToLeftParagraph.h"

#include <fribidi.h>

#include <algorithm>

namespace text {
namespace {

// The Arabic diacritics (harakat, superscript alef and the Quranic marks) left out without tashkeel.
bool IsTashkeel(char32_t c) {
    return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || (c >= 0x06E7 && c <= 0x06E8) ||
           (c >= 0x06EA && c <= 0x06ED);
}

// Filters before any analysis, so the bidi and joining steps never see removed marks or carriage
// returns. With Hindu numbers on, '7' becomes 0x0660 + 7 = 0x0667.
std::u32string Prepared(std::u32string_view logical, ShapingOptions options) {
    std::u32string prepared;
    prepared.reserve(logical.size());
    for (char32_t c : logical) {
        if (c == '\r' || (!options.showTashkeel && IsTashkeel(c))) continue;
        if (options.useHinduNumbers && c >= '0' && c <= '9') c = 0x0660 + (c - '0');
        prepared.push_back(c);
    }
    return prepared;
}

FriBidiChar* AsFriBidi(char32_t* s) { return reinterpret_cast<FriBidiChar*>(s); }

}  // namespace

// The arrays are handed to FriBidi as its own types, which works only while the element sizes
// match.
static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
static_assert(sizeof(FriBidiCharType) == sizeof(uint32_t) && sizeof(FriBidiLevel) == sizeof(int8_t));
static_assert(sizeof(FriBidiParType) == sizeof(uint32_t));

// FRIBIDI_PAR_WRTL is a weak default: the level step overwrites `direction_` with the direction it
// finds, and right to left holds where no letter decides. Empty text returns early and keeps the
// default.
RightToLeftParagraph::RightToLeftParagraph(std::u32string_view logical, ShapingOptions options)
    : shaped_(Prepared(logical, options)), direction_(FRIBIDI_PAR_WRTL) {
    const auto length = static_cast<FriBidiStrIndex>(shaped_.size());
    types_.resize(shaped_.size());
    levels_.resize(shaped_.size());
    if (length == 0) return;
    std::vector<FriBidiBracketType> brackets(shaped_.size());
    std::vector<FriBidiArabicProp> joining(shaped_.size());
    fribidi_get_bidi_types(AsFriBidi(shaped_.data()), length, types_.data());
    fribidi_get_bracket_types(AsFriBidi(shaped_.data()), length, types_.data(), brackets.data());
    if (fribidi_get_par_embedding_levels_ex(types_.data(), brackets.data(), length, &direction_, levels_.data()) == 0)
        std::fill(levels_.begin(), levels_.end(), FriBidiLevel{1});  // out of memory: plain right to left
    fribidi_get_joining_types(AsFriBidi(shaped_.data()), length, joining.data());
    fribidi_join_arabic(types_.data(), length, levels_.data(), joining.data());
    // Kept to tell the fillers that shaping adds from those already in the text.
    const std::u32string beforeShaping = shaped_;
    fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels_.data(), length, joining.data(),
                  AsFriBidi(shaped_.data()));

    // A lam-alef ligature leaves a filler in the place of one of its two letters: drop it with its
    // type and level (a filler that was in the text already stays).
    size_t kept = 0;
    // Compacts in place: `kept` never passes `i`, so no entry is overwritten before it is read.
    for (size_t i = 0; i < shaped_.size(); ++i) {
        if (shaped_[i] == FRIBIDI_CHAR_FILL && beforeShaping[i] != FRIBIDI_CHAR_FILL) continue;
        shaped_[kept] = shaped_[i];
        types_[kept] = types_[i];
        levels_[kept] = levels_[i];
        ++kept;
    }
    shaped_.resize(kept);
    types_.resize(kept);
    levels_.resize(kept);
}

// The indexes count shaped code points, not those of the original text, since filtering and
// ligatures shift positions. An `end` past the text is clamped, and an empty range gives an empty
// line.
std::u32string RightToLeftParagraph::DisplayLine(size_t start, size_t end) const {
    end = std::min(end, shaped_.size());
    if (start >= end) return {};
    std::u32string line(shaped_.begin() + start, shaped_.begin() + end);
    // A copy, because FriBidi may change the levels while reordering, for instance at trailing
    // spaces, and the paragraph's own must stay intact for other lines.
    std::vector<int8_t> levels(levels_.begin() + start, levels_.begin() + end);
    if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types_.data() + start, static_cast<FriBidiStrIndex>(line.size()), 0,
                             direction_, levels.data(), AsFriBidi(line.data()), nullptr) == 0)
        std::reverse(line.begin(), line.end());  // out of memory: plain right to left
    return line;
}

}  // namespace text
