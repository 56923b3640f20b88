#pragma once
// The categories a question list names, as the question order and the session report key them.
#include <string>
#include <vector>

#include "quiz/Question.h"

// The distinct non-empty category names of the questions, first seen first (exact, case-sensitive).
std::vector<std::string> CategoryNamesFirstSeen(const std::vector<Question>& questions);
