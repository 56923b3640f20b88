#pragma once
// A question's category; also an entry of the per-campaign category lists. Texts without a value are written as null.
#include <optional>
#include <string>
#include <vector>

#include "content/NameTranslation.h"

struct CategoryAPI {
    int id = 0;
    std::optional<std::string> name;
    std::vector<NameTranslation> translations;

    template <class V> void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("translations", translations);
    }
};
