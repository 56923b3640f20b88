#pragma once
// One answer of a question. In explanation mode the correct answer's text carries the explanation
// after a '#'.
#include <string>

struct Answer {
    std::string answer;
    bool isCorrect = false;

    template <class V> void Fields(V& v) {
        v("answer", answer);
        v("isCorrect", isCorrect);
    }
};
