#pragma once
// The question that campaign fixtures of the tests are made of: "Question N?" in category "General" (id 9,
// code "1"), with a right and a wrong answer.
#include <string>

#include "quiz/Question.h"

namespace testsupport {

inline Question GeneralQuestion(int id, int n) {
    Question q;
    q.id = id;
    q.question = "Question " + std::to_string(n) + "?";
    q.categoryID = 9;
    q.categoryName = "General";
    q.typeIndex = 1;
    q.catgryCode = "1";
    q.answers = {{"Right", true}, {"Wrong", false}};
    return q;
}

}  // namespace testsupport
