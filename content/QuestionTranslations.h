#pragma once
// A question in one language, with its picture and video links. Texts without a value are written as null.
#include <optional>
#include <string>
#include <vector>

struct QuestionTranslations {
    std::optional<std::string> language;
    std::optional<std::string> text;
    std::optional<std::string> image;
    std::optional<std::string> video;

    template <class V> void Fields(V& v) {
        v("language", language);
        v("text", text);
        v("image", image);
        v("video", video);
    }
};
