#pragma once
// An interface text by identifier, in every language. Texts without a value are written as null.
#include <optional>
#include <string>
#include <vector>

#include "content/UITranslations.h"

struct UIUpdateData {
    std::optional<std::string> identifier;
    std::vector<UITranslations> translations;

    template <class V> void Fields(V& v) {
        v("identifier", identifier);
        v("translations", translations);
    }
};
