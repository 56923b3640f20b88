#pragma once
// A text tip, in every language. Texts without a value are written as null.
#include <optional>
#include <string>
#include <vector>

#include "content/TextTipsTranslations.h"

struct TextTipsUpdateData {
    std::optional<std::string> text;
    std::vector<TextTipsTranslations> translations;

    template <class V> void Fields(V& v) {
        v("text", text);
        v("translations", translations);
    }
};
