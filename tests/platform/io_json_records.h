/*
 * Provides two sample records whose Fields template hands each member with its key to a visitor,
 * so one listing serves both reading and writing. The order of those calls is the order of keys in
 * the output.
 */
#pragma once
// Small records shaped like the game's, for the JSON tests.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace io::test {

// Tests fill this by position, as in {"Paris", true, 1.5f}, so the order of members matters.
struct AnswerStat {
    std::string answer;
    bool isCorrect = false;
    float time = 0;
    template <class V> void Fields(V& v) {
        v("answer", answer);
        v("isCorrect", isCorrect);
        v("time", time);
    }
};

struct Report {
    std::string username;
    int quizScore = 0;
    std::int64_t playedAt = 0;
    double ratio = 0;
    std::vector<AnswerStat> statsQuestAnsList;
    std::vector<std::string> savingCatgryData;
    std::optional<int> bonus;
    std::shared_ptr<AnswerStat> lastAnswer;
    template <class V> void Fields(V& v) {
        v("username", username);
        v("quizScore", quizScore);
        v("playedAt", playedAt);
        v("ratio", ratio);
        v("statsQuestAnsList", statsQuestAnsList);
        v("savingCatgryData", savingCatgryData);
        v("bonus", bonus);
        v("lastAnswer", lastAnswer);
    }
};

}  // namespace io::test
