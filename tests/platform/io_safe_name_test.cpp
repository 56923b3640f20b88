/*
 * Runs IsSafeName over names to accept and to refuse, and checks how QuotedForLog escapes and
 * shortens text. Failing names are printed through QuotedForLog, which keeps control bytes out of
 * the test output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/SafeName.h"

namespace io {
namespace {

TEST(IoSafeName, AcceptsSingleComponents) {
    // Dots are refused just as "." and "..", so "..." passes. The limit counts bytes and is
    // inclusive.
    const std::vector<std::string> names{"en", "ar", "Campaign 1", "tip_03.png", "a", "...", ".hidden", "name.",
                                         "\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A",  // Arabic: "arabi"
                                         "with-dash", std::string(kMaxSafeNameBytes, 'x')};
    for (const std::string& name : names)
        EXPECT_TRUE(IsSafeName(name)) << QuotedForLog(name);
}

TEST(IoSafeName, RefusesEverythingElse) {
    // The length 8 keeps the text after the zero byte; without it the name would be plain "nul".
    for (const std::string& name : {std::string(), std::string("."), std::string(".."), std::string("a/b"),
                                   std::string("/abs"), std::string("trailing/"), std::string("a\\b"),
                                   std::string("..\\up"), std::string("nul\0byte", 8), std::string("tab\there"),
                                   std::string("line\nbreak"), std::string("bell\x07"), std::string("del\x7f"),
                                   std::string("\x1f"), std::string(kMaxSafeNameBytes + 1, 'x')})
        EXPECT_FALSE(IsSafeName(name)) << QuotedForLog(name);
}

TEST(IoSafeName, QuotesUntrustedTextForALogLine) {
    EXPECT_EQ(QuotedForLog("a\nb\"c"), "\"a\\x0Ab\\x22c\"");
    // The cut falls after 200 bytes, and the dots stand outside the closing quote.
    EXPECT_EQ(QuotedForLog(std::string(300, 'y')), "\"" + std::string(200, 'y') + "\"...");
}

}  // namespace
}  // namespace io
