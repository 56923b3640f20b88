// Reading records from text: whichever parser takes the text, the result is what reading its parsed value gives.
#include <gtest/gtest.h>

#include <string>

#include "io_json_records.h"
#include "platform/io/Json.h"

namespace io {
namespace {
using test::Report;

// Nested(3) gives "[[[]]]".
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(IoJsonParse, ReadingTextGivesWhatReadingItsParsedValueGives) {
    struct Case {
        std::string json;
        std::string error;
    };
    // The numbers sit at the edges: 9223372036854775807 is the largest 64-bit signed value,
    // 18446744073709551616 is one past the unsigned range, and 1e-400 is too small for a double
    // but still accepted. A whole number of 21 digits is fine for ratio, which is a double. The
    // two nesting depths lie on either side of simdjson's limit.
    for (const Case& c : {
             Case{R"({"username": "a", "quizScore": -0, "ratio": 1e-400, "playedAt": 9223372036854775807})", ""},
             Case{"\xEF\xBB\xBF{\"username\": \"after a byte order mark\"}", ""},
             Case{R"({"ratio": 100000000000000000000, "quizScore": 5})", ""},
             Case{R"({"playedAt": 18446744073709551616})", "playedAt: integer out of range"},
             Case{R"({"playedAt": -92233720368547758080})", "playedAt: integer out of range"},
             Case{R"({"statsQuestAnsList": [{"answer": "\u00e9\ud83d\ude00\n", "time": 0.5}, {"time": true}]})",
                  "statsQuestAnsList[1].time: expected number"},
             Case{R"({"username": "within simdjson's depth", "extra": )" + Nested(1000) + "}", ""},
             Case{R"({"username": "beyond simdjson's depth", "extra": )" + Nested(5000) + "}", ""},
         }) {
        Report fromText, fromValue;
        const JsonResult textResult = FromJson(c.json, fromText);
        // The message shows 80 characters, because the deepest case has 10000 brackets.
        EXPECT_EQ(textResult.error, c.error) << c.json.substr(0, 80);
        const auto value = ParseJson(c.json);
        // Numbers out of range are still well-formed JSON, so parsing succeeds and the error
        // arises when the field is read.
        ASSERT_TRUE(value);
        EXPECT_EQ(FromJsonValue(*value, fromValue).error, c.error);
        EXPECT_EQ(ToJson(fromText, false), ToJson(fromValue, false)) << c.json.substr(0, 80);
    }
}

// A repeated key keeps its first position and takes its last value. With no exact match, the first
// key that matches ignoring case is used: in the last case USERNAME stands before UserName, so "a"
// wins over "c".
TEST(IoJsonParse, OfRepeatedKeysTheLastWinsInThePlaceOfTheFirst) {
    struct Case {
        const char* json;
        const char* username;
    };
    for (const Case& c : {
             Case{R"({"username": "a", "USERNAME": "b", "username": "c"})", "c"},
             Case{R"({"UserName": "a", "USERNAME": "b", "UserName": "c"})", "c"},
             Case{R"({"USERNAME": "a", "UserName": "b", "USERNAME": "c"})", "c"},
             Case{R"({"USERNAME": "a", "UserName": "b", "UserName": "c"})", "a"},
         }) {
        Report read;
        ASSERT_TRUE(FromJson(c.json, read)) << c.json;
        EXPECT_EQ(read.username, c.username) << c.json;
    }
}

TEST(IoJsonParse, MalformedTextIsReportedInParseJsonsWords) {
    // The list includes a lone surrogate, both escaped and as raw bytes, and 1e400, which is too
    // large for a double and so fails in the parser itself.
    for (const char* text : {"", " ", "{\"username\": \"a\",}", "[01]", "{\"a\": \"\\ud800\"}", "{\"a\": \"\x01\"}",
                             "{\"a\": \"\xed\xa0\x80\"}", "{\"ratio\": 1e400}", "{} {}", "nan"}) {
        std::string expected;
        // The expected words come from ParseJson, so they may change as long as both functions
        // agree.
        ASSERT_FALSE(ParseJson(text, &expected)) << text;
        Report read;
        JsonResult result;
        EXPECT_NO_THROW(result = FromJson(text, read));
        EXPECT_FALSE(result) << text;
        EXPECT_EQ(result.error, expected);
    }
}

}  // namespace
}  // namespace io
