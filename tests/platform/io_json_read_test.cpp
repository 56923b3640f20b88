/*
 * Checks how JSON fills C++ records: key matching, type and range checks, nulls, list limits and
 * error paths. Most tests pass text to FromJson, and a few give FromJsonValue an already parsed
 * value. Reading starts from what the target already holds, so keys that are absent leave their
 * fields as they were. A failure is returned as an error naming the field, and the tests that look
 * at the target afterwards find it unchanged.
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

// Every field differs from its default, so one that is lost or reset shows up in a comparison.
Report Sample() {
    Report report;
    report.username = "Omar";
    report.quizScore = 7;
    report.playedAt = 1'700'000'000'123;
    report.ratio = 0.25;
    report.statsQuestAnsList = {{"Paris", true, 1.5f}, {"", false, 0.0f}};
    report.savingCatgryData = {"science", "history"};
    report.bonus = 2;
    report.lastAnswer = std::make_shared<AnswerStat>(AnswerStat{"Paris", true, 1.5f});
    return report;
}

TEST(IoJsonRead, ARecordRoundTrips) {
    for (bool indented : {true, false}) {
        const Report original = Sample();
        Report read;
        const JsonResult result = FromJson(ToJson(original, indented), read);
        ASSERT_TRUE(result) << result.error;
        // Report has no equality operator, so the records are compared through their JSON.
        EXPECT_EQ(ToJson(read, true), ToJson(original, true));
        ASSERT_NE(read.lastAnswer, nullptr);
        // This compares addresses: the record read back must own a new object rather than share
        // the original's.
        EXPECT_NE(read.lastAnswer, original.lastAnswer);
    }
}

TEST(IoJsonRead, KeysMatchIgnoringCaseButExactKeysWin) {
    Report read;
    // "loud" comes first in the text, so taking the first match would give the wrong name. Keys
    // inside list items are matched the same way.
    const JsonResult result = FromJson(
        R"({"USERNAME": "loud", "username": "exact", "QuizScore": 3, "statsquestanslist": [{"ISCORRECT": true}]})",
        read);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(read.username, "exact");
    EXPECT_EQ(read.quizScore, 3);
    ASSERT_EQ(read.statsQuestAnsList.size(), 1u);
    EXPECT_TRUE(read.statsQuestAnsList[0].isCorrect);
}

TEST(IoJsonRead, MissingKeysKeepValuesUnknownKeysAreIgnoredNullStringsAreEmpty) {
    Report read = Sample();
    const JsonResult result = FromJson(R"({"username": null, "extra": {"deep": [1, 2]}})", read);
    ASSERT_TRUE(result) << result.error;
    // Null clears the string, while the fields that the text leaves out keep the sample's values.
    EXPECT_EQ(read.username, "");
    EXPECT_EQ(read.quizScore, 7);
    EXPECT_EQ(read.savingCatgryData.size(), 2u);
}

TEST(IoJsonRead, WrongTypesNameTheFieldPathAndLeaveTheRecordAlone) {
    struct Case {
        const char* json;
        const char* error;
    };
    // List positions count from 0, so the third item is [2]. 3000000000 is valid JSON but exceeds
    // the int limit of 2147483647, and 1e40 fits a double but not the float it is meant for.
    for (const Case& c : {
             Case{R"({"statsQuestAnsList": [{}, {}, {"isCorrect": "yes"}]})", "statsQuestAnsList[2].isCorrect: expected bool"},
             Case{R"({"quizScore": "7"})", "quizScore: expected integer"},
             Case{R"({"quizScore": 7.5})", "quizScore: expected integer"},
             Case{R"({"quizScore": 3000000000})", "quizScore: integer out of range"},
             Case{R"({"playedAt": 1e300})", "playedAt: integer out of range"},
             Case{R"({"username": 5})", "username: expected string"},
             Case{R"({"lastAnswer": [1]})", "lastAnswer: expected object"},
             Case{R"({"statsQuestAnsList": {"answer": "x"}})", "statsQuestAnsList: expected list"},
             Case{R"({"ratio": "half"})", "ratio: expected number"},
             Case{R"({"statsQuestAnsList": [{"time": 1e40}]})", "statsQuestAnsList[0].time: number out of range"},
             Case{R"([1, 2])", "(top level): expected object"},
         }) {
        Report read = Sample();
        JsonResult result;
        EXPECT_NO_THROW(result = FromJson(c.json, read));
        EXPECT_FALSE(result) << c.json;
        EXPECT_EQ(result.error, c.error);
        // Reading is all or nothing: the two good items before the bad one in the first case must
        // not reach the record.
        EXPECT_EQ(ToJson(read, false), ToJson(Sample(), false)) << c.json;
    }
}

TEST(IoJsonRead, WholeFloatsAreIntegersAndIntegersAreFloats) {
    Report read;
    // What counts is the value, not the spelling: 12.0 and -5e3 are whole and so fit integer
    // fields, while 7.5 is refused above.
    ASSERT_TRUE(FromJson(R"({"quizScore": 12.0, "playedAt": -5e3, "ratio": 3})", read));
    EXPECT_EQ(read.quizScore, 12);
    EXPECT_EQ(read.playedAt, -5000);
    EXPECT_EQ(read.ratio, 3.0);
    // Plain values can be read without a record around them. An unsigned target refuses -1 instead
    // of wrapping it to a huge number.
    unsigned small = 9;
    EXPECT_EQ(FromJson("-1", small).error, "(top level): integer out of range");
    EXPECT_EQ(small, 9u);
}

TEST(IoJsonRead, MalformedJsonIsReportedWithoutThrowing) {
    for (const char* text : {"", "{", "{\"username\": }", "[1, 2", "nul", "{\"a\": \"\xff\"}"}) {
        Report read;
        JsonResult result;
        EXPECT_NO_THROW(result = FromJson(text, read));
        EXPECT_FALSE(result) << text;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(result.error.rfind("malformed JSON", 0), 0u) << result.error;
    }
}

TEST(IoJsonRead, NullsEmptyOptionalsAndSharedPointers) {
    Report read = Sample();
    // Null empties the optional, the pointer and the list alike.
    ASSERT_TRUE(FromJson(R"({"bonus": null, "lastAnswer": null, "savingCatgryData": null})", read));
    EXPECT_EQ(read.bonus, std::nullopt);
    EXPECT_EQ(read.lastAnswer, nullptr);
    EXPECT_TRUE(read.savingCatgryData.empty());
    // The pointer is null at this point, so reading has to create the object.
    ASSERT_TRUE(FromJson(R"({"bonus": 4, "lastAnswer": {"answer": "new"}})", read));
    EXPECT_EQ(read.bonus, 4);
    ASSERT_NE(read.lastAnswer, nullptr);
    EXPECT_EQ(read.lastAnswer->answer, "new");
}

TEST(IoJsonRead, ReadingASharedPointerNeverChangesTheSharedObject) {
    Report read = Sample();
    // A second owner of the same object, which shows whether reading writes through the pointer or
    // replaces it.
    const std::shared_ptr<AnswerStat> shared = read.lastAnswer;
    ASSERT_TRUE(FromJson(R"({"lastAnswer": {"answer": "changed"}})", read));
    EXPECT_EQ(shared->answer, "Paris");
    EXPECT_EQ(read.lastAnswer->answer, "changed");
    EXPECT_TRUE(read.lastAnswer->isCorrect);  // the fields it did not name were copied
}

TEST(IoJsonRead, ListLengthsCanBeBounded) {
    Report read;
    // The limit is inclusive: two items pass and the third is an error.
    const JsonReadOptions options{.maxListLength = 2};
    EXPECT_TRUE(FromJson(R"({"savingCatgryData": ["a", "b"]})", read, options));
    const JsonResult result = FromJson(R"({"savingCatgryData": ["a", "b", "c"]})", read, options);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "savingCatgryData: list longer than 2");
}

TEST(IoJsonRead, ReadsFromAnAlreadyParsedValue) {
    const auto json = ParseJson(R"({"answer": "x", "time": 2})");
    ASSERT_TRUE(json);
    AnswerStat stat;
    ASSERT_TRUE(FromJsonValue(*json, stat));
    EXPECT_EQ(stat.answer, "x");
    EXPECT_FLOAT_EQ(stat.time, 2.0f);
    // Null for a float becomes NaN, the counterpart of writing NaN as null.
    ASSERT_TRUE(FromJsonValue(nlohmann::ordered_json::parse(R"({"time": null})"), stat));
    EXPECT_TRUE(std::isnan(stat.time));
}

TEST(IoJsonRead, ErrorsNameItemsOfATopLevelList) {
    std::vector<Report> read;
    const JsonResult result = FromJson(R"([{}, {"statsQuestAnsList": [{}, {"time": "late"}]}])", read);
    EXPECT_EQ(result.error, "[1].statsQuestAnsList[1].time: expected number");
    // The first item was fine, yet nothing is added to the list once the second one fails.
    EXPECT_TRUE(read.empty());
}

TEST(IoJsonRead, ValuesThatTextCannotHoldReadFromAParsedValue) {
    AnswerStat stat;
    // JSON text has no form for raw bytes, so the value is built directly.
    nlohmann::ordered_json json = {{"answer", nlohmann::ordered_json::binary({1, 2})}};
    EXPECT_EQ(FromJsonValue(json, stat).error, "answer: expected string");
    // Infinity passes into the float as it is, although a finite 1e40 is out of range.
    json = {{"time", std::numeric_limits<double>::infinity()}};
    ASSERT_TRUE(FromJsonValue(json, stat));
    EXPECT_TRUE(std::isinf(stat.time));
}

}  // namespace
}  // namespace io
