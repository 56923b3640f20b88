// The values the session report computes: success rates, the category order and the time texts.
#include <gtest/gtest.h>

#include <chrono>

#include "quiz/QuestionCategories.h"
#include "services/report/ReportStatistics.h"
#include "services/report/ReportTimes.h"

namespace {

struct RateCase {
    int correct, asked;
    float rate;
};

// The expected rates are whole percents, with ties going to the even neighbour: 1 of 8 is 12.5 and
// gives 12, 3 of 8 is 37.5 and gives 38. 23 of 40 pins the precision: dividing first in double and
// multiplying by 100 lands just under 57.5 and would give 57, while in float the product is
// exactly 57.5 and gives 58. With nothing asked the rate is 0, even for 3 correct of 0.
TEST(ReportValues, SuccessRateRoundsHalvesToEvenInSinglePrecision) {
    const RateCase cases[] = {
        {23, 40, 58}, {1, 8, 12}, {3, 8, 38}, {2, 3, 67}, {1, 2, 50}, {0, 5, 0}, {5, 5, 100}, {0, 0, 0}, {3, 0, 0},
        {1, 200, 0},  // 0.5 goes to the even 0
        {3, 200, 2},  // 1.5 goes to the even 2
    };
    for (const RateCase& c : cases)
        EXPECT_EQ(reporting::SuccessRate(c.correct, c.asked), c.rate) << c.correct << " of " << c.asked;
}

TEST(ReportValues, CategoriesFollowTheQuestionFileWithoutEmptyNamesOrRepeats) {
    std::vector<Question> questions(5);
    // The second "A" and the empty name drop out, while "b" stays beside "B" because names compare
    // case-sensitively. The loop runs over the five questions, so this array needs an entry for
    // each.
    const char* names[] = {"A", "B", "A", "", "b"};
    for (size_t i = 0; i < questions.size(); ++i) questions[i].categoryName = names[i];
    EXPECT_EQ(CategoryNamesFirstSeen(questions), (std::vector<std::string>{"A", "B", "b"}));
}

// Builds 5 March 2024: tm_year counts from 1900 and tm_mon from 0, so month 2 prints as 3.
std::tm At(int hour, int minute, int second = 0) {
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    return local;
}

TEST(ReportValues, TimeTexts) {
    using std::chrono::minutes;
    using std::chrono::seconds;
    EXPECT_EQ(reporting::DayMonthYear(At(14, 5)), "5/3/2024");
    EXPECT_EQ(reporting::SavedReportStamp(At(14, 2, 9)), "5_3_2024_14_2_9");
    EXPECT_EQ(reporting::SavedReportStamp(At(0, 0, 0)), "5_3_2024_0_0_0");
    // Hours 0 and 12 both show as 12, and the text carries no half of the day.
    const std::pair<std::tm, const char*> clocks[] = {
        {At(14, 5), "02:05"}, {At(0, 30), "12:30"}, {At(12, 0), "12:00"}, {At(9, 59), "09:59"}};
    for (const auto& [time, text] : clocks) EXPECT_EQ(reporting::TwelveHourClock(time), text);
    // Minutes wrap at the hour, so 65:04 reads "05:04"; part seconds are cut off, not rounded, and
    // a negative span reads as zero.
    const std::pair<std::chrono::system_clock::duration, const char*> spans[] = {
        {minutes(7) + seconds(5), "07:05"},
        {minutes(65) + seconds(4), "05:04"},
        {std::chrono::milliseconds(59999), "00:59"},
        {-seconds(3), "00:00"},
    };
    for (const auto& [span, text] : spans) EXPECT_EQ(reporting::MinutesSeconds(span), text);
}

}  // namespace
