#pragma once
// An image tip. Texts without a value are written as null.
#include <optional>
#include <string>
#include <vector>

#include "content/ImageTipsTranslations.h"

struct ImageTipsUpdateData {
    std::optional<std::string> name;
    std::vector<ImageTipsTranslations> translations;

    template <class V> void Fields(V& v) {
        v("name", name);
        v("translations", translations);
    }
};
