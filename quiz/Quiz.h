#pragma once
// The root of a question file: {"questionList": [ ... ]}.
#include <vector>

#include "quiz/Question.h"

struct Quiz {
    std::vector<Question> questionList;

    template <class V> void Fields(V& v) { v("questionList", questionList); }
};
