#pragma once
// The payload that shows one question.
struct QuestionRecvFormat {
    int questID = 0;       // position in the round's question list
    int categoryID = 0;    // position in the category list whose counters the answer updates
    int categoryCode = 0;  // the category code
};
