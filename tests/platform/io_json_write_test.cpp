/*
 * Checks the exact JSON text made from records, lists and plain values, in indented and compact
 * form. Whole strings are compared, so key order, spacing and number format are all part of what
 * is kept. Values that JSON cannot hold are replaced rather than causing an exception.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "io_json_records.h"
#include "platform/io/Json.h"

namespace io {
namespace {
using test::AnswerStat;
using test::Report;

TEST(IoJsonWrite, ATinyRecordIndentedInDeclarationOrder) {
    Report report;
    report.username = "Layla";
    report.quizScore = 50;
    report.statsQuestAnsList = {{"Paris", true, 0.0f}, {"Rome", false, 2.5f}};
    // Empty fields are written out too, as [] or null, and a whole float keeps its ".0".
    EXPECT_EQ(ToJson(report, true),
              R"({
  "username": "Layla",
  "quizScore": 50,
  "playedAt": 0,
  "ratio": 0.0,
  "statsQuestAnsList": [
    {
      "answer": "Paris",
      "isCorrect": true,
      "time": 0.0
    },
    {
      "answer": "Rome",
      "isCorrect": false,
      "time": 2.5
    }
  ],
  "savingCatgryData": [],
  "bonus": null,
  "lastAnswer": null
})");
}

TEST(IoJsonWrite, CompactAndFloatsInTheirShortestForm) {
    // Widened to double, 0.1f would print as 0.10000000149011612, so the text has to be made from
    // the float itself.
    AnswerStat stat{"a", true, 0.1f};
    EXPECT_EQ(ToJson(stat, false), R"({"answer":"a","isCorrect":true,"time":0.1})");
    stat.time = 50.0f;
    EXPECT_EQ(ToJson(stat, false), R"({"answer":"a","isCorrect":true,"time":50.0})");
    stat.time = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(ToJson(stat, false), R"({"answer":"a","isCorrect":true,"time":null})");
}

TEST(IoJsonWrite, OptionalAndSharedPointerValues) {
    Report report;
    report.bonus = 3;
    report.lastAnswer = std::make_shared<AnswerStat>(AnswerStat{"x", false, 1.0f});
    const nlohmann::ordered_json json = ToJsonValue(report);
    // An optional is written as its bare value, without a wrapper.
    EXPECT_EQ(json["bonus"], 3);
    EXPECT_EQ(json["lastAnswer"].dump(), R"({"answer":"x","isCorrect":false,"time":1.0})");
}

TEST(IoJsonWrite, InvalidUtf8IsReplacedInsteadOfThrowing) {
    AnswerStat stat{"bad \xff\xfe end", false, 0};
    std::string text;
    EXPECT_NO_THROW(text = ToJson(stat, false));
    // Each of the two bad bytes becomes its own replacement character, EF BF BD.
    EXPECT_EQ(text, "{\"answer\":\"bad \xEF\xBF\xBD\xEF\xBF\xBD end\",\"isCorrect\":false,\"time\":0.0}");
}

TEST(IoJsonWrite, TopLevelListsAndPlainValues) {
    const std::vector<AnswerStat> list{{"a", true, 1}};
    EXPECT_EQ(ToJson(list, false), R"([{"answer":"a","isCorrect":true,"time":1.0}])");
    // std::vector<bool> hands out proxy objects instead of bool references, so it is worth its own
    // check.
    EXPECT_EQ(ToJson(std::vector<bool>{true, false}, false), "[true,false]");
    EXPECT_EQ(ToJson(std::string("\xD8\xB9"), false), "\"\xD8\xB9\"");  // UTF-8 stays as it is
}

}  // namespace
}  // namespace io
