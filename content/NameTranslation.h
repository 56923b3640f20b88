#pragma once
// A name in one language. Texts without a value are written as null.
#include <optional>
#include <string>
#include <vector>

struct NameTranslation {
    std::optional<std::string> language;
    std::optional<std::string> name;

    template <class V> void Fields(V& v) {
        v("language", language);
        v("name", name);
    }
};
