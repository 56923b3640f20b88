#pragma once
// UTF-8 text stepped by code point. A byte that does not start a valid sequence (a stray continuation
// byte, a cut or overlong sequence, a surrogate) reads as one U+FFFD, so every function agrees on where
// code points begin and none splits a valid sequence.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace text {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Reads the code point starting at `pos` and moves `pos` past it. `pos` must be below text.size().
char32_t NextCodePoint(std::string_view text, size_t& pos);
std::vector<char32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);
size_t CodePointCount(std::string_view text);
// The first `count` code points (all of the text if it has fewer).
std::string_view FirstCodePoints(std::string_view text, size_t count);
// Removes the last code point; does nothing on empty text.
void RemoveLastCodePoint(std::string& text);

}  // namespace text
