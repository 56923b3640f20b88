/*
 * Records one answer with its ids and result, and passes each key and field by reference to a
 * visitor, so a reader can fill it.
 */
#pragma once
// One answered question of a player.
#include <string>

struct StatisticsAnswer {
    int questIndex = 0;
    int categoryID = 0;
    int questionID = 0;
    int questionCategory = 0;
    std::string categoryName;
    bool isCorrect = false;

    StatisticsAnswer() = default;  // for the JSON reader
    // Four ints in a row: a swapped pair still compiles, so check the order at each call. The
    // fourth is stored as questionCategory.
    StatisticsAnswer(int questIndex, int categoryID, int questID, int catetegoryServerID, std::string categoryName,
                     bool isCorrect)
        : questIndex(questIndex), categoryID(categoryID), questionID(questID), questionCategory(catetegoryServerID),
          categoryName(std::move(categoryName)), isCorrect(isCorrect) {}

    template <class V> void Fields(V& v) {
        v("questIndex", questIndex);
        v("categoryID", categoryID);
        v("questionID", questionID);
        v("questionCategory", questionCategory);
        v("categoryName", categoryName);
        v("isCorrect", isCorrect);
    }
};
