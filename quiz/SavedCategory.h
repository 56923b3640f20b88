/*
 * Pairs a category name with its counters and passes each key and field by reference to a visitor,
 * which can read or fill it.
 */
#pragma once
// A player's counters for one category.
#include <string>

struct SavedCategory {
    std::string headerName;
    int catgryScannedTimes = 0;
    int categoryCorrectAnsCount = 0;
    int categoryWrongAnsCount = 0;

    template <class V> void Fields(V& v) {
        v("headerName", headerName);
        v("catgryScannedTimes", catgryScannedTimes);
        v("categoryCorrectAnsCount", categoryCorrectAnsCount);
        v("categoryWrongAnsCount", categoryWrongAnsCount);
    }
};
