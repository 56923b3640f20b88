/*
 * Computes the report's figures from the players' progress records. FillStatistics gathers the
 * non-null records once, and the totals, rankings and user records all work on that list of
 * pointers. The pointers do not own the players, so the progress list must not change during the
 * call. The leaderboard's row order is used again to give each user a place. All rates go through
 * SuccessRate, so they are rounded alike.
 */
#include "services/report/ReportStatistics.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/engine/Log.h"
#include "platform/io/Json.h"
#include "services/report/CategoryMap.h"

namespace reporting {
namespace {

// Also decides whether FillTopPlayers logs the scores: only when there are no more players than
// this.
constexpr size_t kTopCount = 3;

// A record read from another device may carry a null list.
const User::AnswerList& AnswersOf(const User& player) {
    // Static, so the returned reference stays valid after the call.
    static const User::AnswerList none;
    return player.statsQuestAnsList ? *player.statsQuestAnsList : none;
}

// The players ordered by `score`, highest first; equal scores keep their list order.
template <class Score>
std::vector<const User*> RankedBy(const std::vector<const User*>& players, Score score) {
    std::vector<const User*> ranked = players;
    // The comparison has to stay strict: with >= two equal scores would each come before the
    // other, which the sort does not permit.
    std::stable_sort(ranked.begin(), ranked.end(), [&](const User* a, const User* b) { return score(*a) > score(*b); });
    return ranked;
}

// Answers counted per category name. Only the names given at construction have entries (each starting at 0), in
// that order: answers with an empty category name, or with one the question file does not know, count in none.
struct CategoryCounts {
    CategoryMap<int> asked;
    CategoryMap<int> correct;
    CategoryMap<float> rates;

    // A name given twice does no harm, as the second assignment finds the existing entry.
    explicit CategoryCounts(const std::vector<std::string>& categories) {
        for (const std::string& name : categories) {
            asked[name] = 0;
            correct[name] = 0;
            rates[name] = 0;
        }
    }
    void Add(const StatisticsAnswer& answer) {
        // Uses Find because operator[] would add an entry for an unknown name.
        int* askedCount = answer.categoryName.empty() ? nullptr : asked.Find(answer.categoryName);
        if (!askedCount) return;
        ++*askedCount;
        if (answer.isCorrect) ++correct[answer.categoryName];
    }
    // From the two counts, once every answer is added.
    void SetRates() {
        // The three maps share their names, so operator[] only reads here. A category nobody was
        // asked gets the rate 0.
        for (auto& [name, rate] : rates.entries) rate = SuccessRate(correct[name], asked[name]);
    }
};

// The overall counts take in every answer, with or without a known category, so the category
// counts can add up to less than the totals.
void FillTotals(GeneralStatReport& report, const std::vector<const User*>& players,
                const std::vector<std::string>& categories) {
    int asked = 0;
    int correct = 0;
    std::unordered_set<int> questionIds;
    CategoryCounts byCategory(categories);
    for (const User* player : players)
        for (const StatisticsAnswer& answer : AnswersOf(*player)) {
            ++asked;
            if (answer.isCorrect) ++correct;
            // Keeps each question once: three players answering questions 1 and 2 give 6 asked but
            // 2 ids.
            questionIds.insert(answer.questionID);
            byCategory.Add(answer);
        }
    report.totalNumOfAskedQuestions = asked;
    report.totalNumOfCorrectAnswers = correct;
    report.totalNumOfQuestions = report.totalNumOfRounds = static_cast<int>(questionIds.size());
    report.totalSuccessRatePercentage = SuccessRate(correct, asked);
    engine::Log::Info("??????? total Attempted Question : ", asked);
    engine::Log::Info("??????? Correct Answers : ", correct);
    engine::Log::Info("??????? Unique Answers : ", questionIds.size());
    if (!players.empty()) engine::Log::Info("??????? List unique answer : ", AnswersOf(*players.front()).size());

    byCategory.SetRates();
    for (const std::string& name : categories) {
        engine::Log::Info(name, ") totalAskedQuestsInCurCategory: ", byCategory.asked[name]);
        engine::Log::Info(name, ") totalNumOfCorrectAnswersInCurCategory: ", byCategory.correct[name]);
        engine::Log::Info(name, ") succRate: ", byCategory.rates[name]);
    }
    // The maps are moved out, so this has to come after the logging above.
    report.totalNumOfAskedQuestionsByCategory = std::move(byCategory.asked);
    report.totalNumOfCorrectAnswersByCategory = std::move(byCategory.correct);
    report.totalSuccessRatePercentageByCategory = std::move(byCategory.rates);
}

void FillTopPlayers(GeneralStatReport& report, const std::vector<const User*>& players) {
    const auto ranked = RankedBy(players, [](const User& u) { return u.quizScore; });
    // With fewer than three players the list is simply shorter.
    for (size_t i = 0; i < std::min(kTopCount, ranked.size()); ++i) {
        const User& player = *ranked[i];
        report.topKnowlegeablePlayers.emplace_back(player.username, player.userEmail, player.quizScore);
        if (players.size() <= kTopCount)
            engine::Log::Info("Report Knowlegeable knowlegeableScore: ", player.quizScore);
    }
}

// Returns the players in row order.
std::vector<const User*> FillLeaderboard(GeneralStatReport& report, const std::vector<const User*>& players) {
    const auto ranked = RankedBy(players, [](const User& u) { return u.totalScore; });
    for (size_t i = 0; i < ranked.size(); ++i) {
        const User& player = *ranked[i];
        report.leaderboard.emplace_back(player.username, player.userEmail, player.totalScore);
        engine::Log::Info(i, ") LEADERBOARD: ", player.username, ", ", player.userEmail, ", ", player.totalScore);
    }
    return ranked;
}

// Builds one player's record; `place` is the leaderboard row counted from 1, or 0 when there is
// none.
UserStatReport MakeUserReport(const User& player, int place, const std::string& gameSpan,
                              const std::vector<std::string>& categories) {
    const User::AnswerList& answers = AnswersOf(player);
    UserStatReport record;
    record.userName = player.username;
    record.email = player.userEmail;
    record.age = player.userAge;
    // A player without a recorded play time is given the length of the whole game.
    record.playTime = player.playTime.empty() ? gameSpan : player.playTime;
    // Counts all answers, while the loop below skips those without a category. With 5 answers, one
    // lacking a category and 3 of the other 4 correct, the record shows 5 rounds, 4 asked and a
    // rate of 75.
    record.playedNumOfRounds = static_cast<int>(answers.size());
    record.placeInLeaderboard = place;
    record.division = player.division;

    CategoryCounts byCategory(categories);
    for (const StatisticsAnswer& answer : answers) {
        if (answer.categoryName.empty()) continue;
        ++record.numOfAskedQuestions;
        if (answer.isCorrect) ++record.numOfCorrectAnswers;
        // An answer whose category is named but unknown has been counted just above, yet adds to
        // no category here.
        byCategory.Add(answer);
    }
    record.successRatePercentage = SuccessRate(record.numOfCorrectAnswers, record.numOfAskedQuestions);
    byCategory.SetRates();
    engine::Log::Info(player.username, ") user.successRatePercentageByCategory: ", io::ToJson(byCategory.rates, false));
    record.numOfAskedQuestionsByCategory = std::move(byCategory.asked);
    record.numOfCorrectAnswersByCategory = std::move(byCategory.correct);
    record.successRatePercentageByCategory = std::move(byCategory.rates);

    // Answers that are not empty also prove that the player's list pointer is not null, which the
    // else branch relies on.
    if (answers.empty())
        engine::Log::Info("Player Disconnected!!!! So No Answer Stats");
    else
        record.answerList = player.statsQuestAnsList;
    return record;
}

}  // namespace

// Percentage rounded to a whole number, with 0 when nothing was asked so that there is no division
// by zero. 2 of 3 gives 67; 1 of 8 is 12.5 and gives 12, while 3 of 8 is 37.5 and gives 38.
float SuccessRate(int correct, int asked) {
    if (asked < 1) return 0;
    const float percent = static_cast<float>(correct) / static_cast<float>(asked) * 100.0f;
    return std::nearbyint(percent);  // the default rounding mode sends halves to the even neighbour
}

void FillStatistics(GeneralStatReport& report, const std::vector<std::shared_ptr<User>>& progressList,
                    const std::vector<std::string>& categories, const std::string& gameSpan, bool withLeaderboard) {
    // Null records are dropped here, so the helpers can use every pointer without a check.
    std::vector<const User*> players;
    for (const auto& record : progressList)
        if (record) players.push_back(record.get());
    FillTotals(report, players, categories);
    FillTopPlayers(report, players);
    // Without a leaderboard the rows are empty, so the search below finds nobody and every place
    // is 0.
    const std::vector<const User*> rows = withLeaderboard ? FillLeaderboard(report, players) : std::vector<const User*>{};
    report.totalPlayTime = gameSpan;
    report.numOfUsers = static_cast<int>(players.size());
    for (const User* player : players) {
        // A player without an e-mail address gets no record of their own but still counts in the
        // totals, the rankings and numOfUsers.
        if (player->userEmail.empty()) continue;
        const auto row = std::find(rows.begin(), rows.end(), player);
        // The third row has offset 2 and so gives place 3. Players with equal scores get different
        // places, in list order.
        const int place = row == rows.end() ? 0 : 1 + static_cast<int>(row - rows.begin());
        report.users.push_back(MakeUserReport(*player, place, gameSpan, categories));
    }
}

}  // namespace reporting
