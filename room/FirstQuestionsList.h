#pragma once
// The master's question order: positions in every device's question list.
#include <vector>

struct FirstQuestionsList {
    std::vector<int> questionIds;

    template <class V> void Fields(V& v) { v("questionIds", questionIds); }
};
