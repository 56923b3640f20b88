#pragma once
// A character's category code: its `code` text read as a whole integer of at least 1.
#include <optional>

#include "content/CharacterUpdateData.h"

namespace content {

// None (logged, naming the character) for a code that is missing, not an integer or below 1.
std::optional<int> CharacterCode(const CharacterUpdateData& character);

}  // namespace content
