#pragma once
// An answer in one language. Texts without a value are written as null.
#include <optional>
#include <string>
#include <vector>

struct AnswerTranslations {
    std::optional<std::string> language;
    std::optional<std::string> answer;

    template <class V> void Fields(V& v) {
        v("language", language);
        v("answer", answer);
    }
};
