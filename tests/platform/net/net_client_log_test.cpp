// The log budget of one client, and client strings as they stand in log lines.
#include <gtest/gtest.h>

#include "platform/engine/LogCapture.h"
#include "platform/net/ClientLog.h"

namespace {

using net::ClientLog;

TEST(LogText, EscapesWhatCouldBreakOrForgeALineAndCutsLongText) {
    const struct {
        std::string given, logged;
    } cases[] = {
        {"Quiz_1 é日本", "Quiz_1 é日本"},
        {"a\nFORGED", "a\\nFORGED"},
        {"\r\t\x01\x7f", "\\r\\t\\x01\\x7f"},
        {"\x1b[2J", "\\x1b[2J"},
        {"a\\nb", "a\\\\nb"},  // a backslash of its own cannot pass for an escape
        {"\xc2\x9b" "31m", "\\u009b31m"},                  // the one-character escape sequence introducer
        {"\xe2\x80\xa8", "\\u2028"},                        // a Unicode line separator
        {"\xff\xc3", "\\xff\\xc3"},                         // bytes that are not UTF-8
        {"\xef\xbf\xbd", "\xef\xbf\xbd"},                   // a real replacement character
        {std::string(64, 'a'), std::string(64, 'a')},
        {std::string(65, 'a'), std::string(64, 'a') + "...(65 bytes)"},
    };
    for (const auto& c : cases) EXPECT_EQ(net::LogText(c.given), c.logged) << c.given;
    std::string accents;
    for (int i = 0; i < 70; ++i) accents += "é";
    EXPECT_EQ(net::LogText(accents), accents.substr(0, 128) + "...(140 bytes)") << "never splits a character";
}

TEST(ClientLog, WritesAFewLinesPerCauseThenSumsUpTheRestOnce) {
    engine::LogCapture capture;
    {
        ClientLog log("connection 7");
        for (int i = 0; i < 10; ++i) log.Warning("malformed message", "bad text ", i);
        log.Info({"room event", 5}, "joined");
        // Lines through the scope in effect count against its budget; with none, every one is written.
        for (int i = 0; i < 6; ++i) ClientLog::CurrentWarning("refusal", "refused ", i);
        {
            const ClientLog::Scope scope(log);
            for (int i = 0; i < 6; ++i) ClientLog::CurrentWarning("refusal", "refused ", i);
        }
    }
    EXPECT_EQ(capture.Count("bad text "), ClientLog::kLinesPerCause);
    EXPECT_EQ(capture.Count("joined"), 1);
    EXPECT_EQ(capture.Count("refused "), 6 + ClientLog::kLinesPerCause);
    EXPECT_EQ(capture.Count("more lines"), 1);
    EXPECT_TRUE(
        capture.Contains("connection 7: 6 more lines it caused were not logged (malformed message 5, refusal 1)"))
        << capture.Lines().back().text;
}

}  // namespace
