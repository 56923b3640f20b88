// The threaded question-file encoder writes exactly what the JSON writer writes.
#include <gtest/gtest.h>

#include "content/QuizFileEncoder.h"
#include "platform/io/Json.h"

namespace {

Quiz QuizOf(int count) {
    Quiz quiz;
    for (int i = 0; i < count; ++i) {
        Question q;
        q.id = i;
        q.question = "Line one\nline \"two\" " + std::to_string(i);
        q.typeIndex = i % 3;
        q.catgryCode = std::to_string(q.typeIndex);
        q.answers = {{"yes", true}, {"no", false}};
        quiz.questionList.push_back(q);
    }
    return quiz;
}

class QuizFileEncoder : public ::testing::TestWithParam<int> {};

TEST_P(QuizFileEncoder, MatchesTheJsonWriter) {
    const Quiz quiz = QuizOf(GetParam());
    EXPECT_EQ(content::EncodeQuizFile(quiz), io::ToJson(quiz, true));
}

// Empty, one question, one thread's share, and splits that leave a short or empty last share.
INSTANTIATE_TEST_SUITE_P(Sizes, QuizFileEncoder, ::testing::Values(0, 1, 499, 1000, 1501, 2001, 4003));

}  // namespace
