/*
 * Converts a character's code text to a number strictly, and logs and returns none for whatever
 * does not qualify.
 */
#include "content/CharacterCode.h"

#include <charconv>

#include "platform/engine/Log.h"
#include "platform/io/SafeName.h"

namespace content {

std::optional<int> CharacterCode(const CharacterUpdateData& character) {
    const std::string text = character.code.value_or("");
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text: "12a" parses as 12 but stops at 'a'. Empty and
    // overflowing texts set error.
    if (error == std::errc() && end == text.data() + text.size() && value >= 1) return value;
    engine::Log::Warning("Skipping the character ", io::QuotedForLog(character.name.value_or("")),
                         ": its code ", io::QuotedForLog(text), " is not a whole number from 1");
    return std::nullopt;
}

}  // namespace content
