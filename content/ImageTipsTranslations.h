#pragma once
// An image tip's link in one language. Texts without a value are written as null.
#include <optional>
#include <string>
#include <vector>

struct ImageTipsTranslations {
    std::optional<std::string> language;
    std::optional<std::string> image;

    template <class V> void Fields(V& v) {
        v("language", language);
        v("image", image);
    }
};
