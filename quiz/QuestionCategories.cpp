/*
 * Collects names by searching the result so far, so "B", "A", "", "B" gives "B", "A".
 */
#include "quiz/QuestionCategories.h"

#include <algorithm>

std::vector<std::string> CategoryNamesFirstSeen(const std::vector<Question>& questions) {
    std::vector<std::string> names;
    for (const Question& question : questions)
        if (!question.categoryName.empty() && std::find(names.begin(), names.end(), question.categoryName) == names.end())
            names.push_back(question.categoryName);
    return names;
}
