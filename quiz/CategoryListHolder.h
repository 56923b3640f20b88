#pragma once
// The question round's category list, configured with the scene.
#include <vector>

#include "quiz/Category.h"

struct CategoryListHolder {
    int multiplierScore = 0;
    bool allCategoryScanned = false;
    std::vector<Category> categoryList;
};
