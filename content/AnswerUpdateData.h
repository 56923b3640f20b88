#pragma once
// One answer of a question, in every language. Texts without a value are written as null.
#include <optional>
#include <string>
#include <vector>

#include "content/AnswerTranslations.h"

struct AnswerUpdateData {
    std::optional<std::string> answer;
    bool isCorrect = false;
    std::vector<AnswerTranslations> translations;

    template <class V> void Fields(V& v) {
        v("answer", answer);
        v("isCorrect", isCorrect);
        v("translations", translations);
    }
};
