#pragma once
// A character in one language. Texts without a value are written as null.
#include <optional>
#include <string>
#include <vector>

struct CharacterTranslations {
    std::optional<std::string> language;
    std::optional<std::string> name;
    std::optional<std::string> description;

    template <class V> void Fields(V& v) {
        v("language", language);
        v("name", name);
        v("description", description);
    }
};
