#pragma once
// One question of a campaign, in every language. Texts without a value are written as null.
#include <optional>
#include <string>
#include <vector>

#include "content/AnswerUpdateData.h"
#include "content/CategoryAPI.h"
#include "content/QuestionTranslations.h"

struct QuestionsUpdateData {
    int id = 0;
    std::optional<std::string> question;
    std::vector<QuestionTranslations> translations;
    CategoryAPI category;
    std::vector<AnswerUpdateData> answers;

    template <class V> void Fields(V& v) {
        v("id", id);
        v("question", question);
        v("translations", translations);
        v("category", category);
        v("answers", answers);
    }
};
