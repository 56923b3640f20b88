#pragma once
// A video tip; its name is the file name of its stored video. Texts without a value are written as null.
#include <optional>
#include <string>
#include <vector>

#include "content/VideoTipsTranslations.h"

struct VideoTipsUpdateData {
    std::optional<std::string> name;
    std::vector<VideoTipsTranslations> translations;

    template <class V> void Fields(V& v) {
        v("name", name);
        v("translations", translations);
    }
};
