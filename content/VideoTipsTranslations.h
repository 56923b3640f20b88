#pragma once
// A video tip's link in one language. Texts without a value are written as null.
#include <optional>
#include <string>
#include <vector>

struct VideoTipsTranslations {
    std::optional<std::string> language;
    std::optional<std::string> video;

    template <class V> void Fields(V& v) {
        v("language", language);
        v("video", video);
    }
};
