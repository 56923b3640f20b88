#pragma once
// One character of a campaign: one question category, with its picture. Texts without a value are written as null.
#include <optional>
#include <string>
#include <vector>

#include "content/CharacterTranslations.h"

struct CharacterUpdateData {
    std::optional<std::string> name;
    std::optional<std::string> code;
    std::optional<std::string> image;
    std::vector<CharacterTranslations> translations;

    template <class V> void Fields(V& v) {
        v("name", name);
        v("code", code);
        v("image", image);
        v("translations", translations);
    }
};
