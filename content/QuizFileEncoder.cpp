#include "content/QuizFileEncoder.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/io/Json.h"

namespace content {
namespace {

constexpr size_t kMaxThreads = 4;
constexpr size_t kQuestionsPerThread = 500;  // below this a thread costs more than it saves
constexpr const char* kElementIndent = "    ";  // a question sits two levels deep in the file

// The questions [from, to) as array elements: each indented to its depth, separated by ",\n".
std::string EncodeQuestions(const std::vector<Question>& questions, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) {
        if (i > from) out += ",\n";
        out += kElementIndent;
        for (const char c : io::ToJson(questions[i], true)) {
            out += c;
            if (c == '\n') out += kElementIndent;
        }
    }
    return out;
}

}  // namespace

std::string EncodeQuizFile(const Quiz& quiz) {
    const auto& questions = quiz.questionList;
    if (questions.empty()) return io::ToJson(quiz, true);
    const size_t threads = std::clamp<size_t>(questions.size() / kQuestionsPerThread, 1, kMaxThreads);
    const size_t chunk = (questions.size() + threads - 1) / threads;
    std::vector<std::string> parts(threads);
    std::vector<std::thread> workers;
    for (size_t t = 1; t < threads; ++t)
        workers.emplace_back([&, t] {
            parts[t] = EncodeQuestions(questions, t * chunk, std::min(questions.size(), (t + 1) * chunk));
        });
    parts[0] = EncodeQuestions(questions, 0, std::min(questions.size(), chunk));
    for (auto& worker : workers) worker.join();

    std::string out = "{\n  \"questionList\": [\n";
    for (size_t t = 0; t < threads; ++t) {
        if (parts[t].empty()) continue;
        if (t > 0) out += ",\n";
        out += parts[t];
    }
    out += "\n  ]\n}";
    return out;
}

}  // namespace content
