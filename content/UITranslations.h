#pragma once
// An interface text in one language. Texts without a value are written as null.
#include <optional>
#include <string>
#include <vector>

struct UITranslations {
    std::optional<std::string> language;
    std::optional<std::string> text;

    template <class V> void Fields(V& v) {
        v("language", language);
        v("text", text);
    }
};
