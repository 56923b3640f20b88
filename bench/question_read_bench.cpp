// Reading a question file of 5,000 questions with the case-insensitive record reader.
#include <benchmark/benchmark.h>

#include "platform/io/Json.h"
#include "quiz/Quiz.h"

namespace {

// Serializes the same Quiz type that the benchmark reads back, so the text follows the record's
// own fields. Types cycle from 1 to 6: question 6 gets 1 + 6 % 6 = 1, "Category 1".
std::string QuestionFileOf(int count) {
    Quiz quiz;
    for (int i = 0; i < count; ++i) {
        Question q;
        q.id = i;
        q.question = "Which of these is question number " + std::to_string(i) + "?";
        q.typeIndex = 1 + i % 6;
        q.catgryCode = std::to_string(q.typeIndex);
        q.categoryName = "Category " + q.catgryCode;
        for (int a = 0; a < 4; ++a) q.answers.push_back({"Answer " + std::to_string(a), a == 0});
        quiz.questionList.push_back(std::move(q));
    }
    return io::ToJson(quiz, true);
}

void BM_ReadQuestionFile(benchmark::State& state) {
    const std::string text = QuestionFileOf(5000);
    for (auto _ : state) {
        // A new Quiz per pass keeps earlier questions out of the result; creating and destroying
        // it is part of the measured time.
        Quiz quiz;
        auto result = io::FromJson(text, quiz);
        benchmark::DoNotOptimize(result);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadQuestionFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
