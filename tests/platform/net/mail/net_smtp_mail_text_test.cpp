// The texts a mail is made of: addresses, encoded header texts, attachment names and the date.
#include <gtest/gtest.h>

#include <string>

#include "platform/net/mail/MailAddress.h"
#include "platform/net/mail/MailHeaders.h"
#include "tests/support/MailDecoding.h"

namespace nettest {
namespace {

// Checks the pure text functions a mail is built from, by comparing their results with fixed
// expectations. The address check is tried on accepted and refused lists. Encoded header text is
// taken apart word by word, decoded and joined again, so both the form of each word and the whole
// round trip are tested.
TEST(SmtpMailText, AcceptsOrdinaryAddressesAndRefusesAnyThatCouldSplitOrAddOne) {
    for (const char* valid : {"bea@example.test", "bea.ray+quiz@mail.example.test", "x@y", "بيا@example.test"})
        EXPECT_TRUE(net::IsValidMailAddress(valid)) << valid;
    // 250 letters and the 5 characters of "@b.cd" make 255, an address refused for its length
    // alone.
    const std::string tooLong = std::string(250, 'a') + "@b.cd";
    const std::string invalid[] = {"bea @example.test", "bea@example.test ",   "bea@exa\tmple.test",
                                   "bea@.example.test", "bea@example.test.",   "bea@example..test",
                                   "\"bea\"@example.test", "bea@[127.0.0.1]", "bea;eve@example.test",
                                   tooLong};
    for (const auto& address : invalid)
        EXPECT_FALSE(net::IsValidMailAddress(address)) << address;
}

TEST(SmtpMailText, HeaderTextsBecomeShortEncodedWordsThatNeverSplitACharacter) {
    std::string text;
    // Mixes characters of one, two and three bytes. Each round is 18 bytes, 216 in all; a
    // 75-character word has room for 60 base64 characters, or 45 bytes, so at least five words are
    // needed.
    for (int i = 0; i < 12; ++i) text += "سؤال ✓ quiz ";
    const std::string encoded = net::EncodeHeaderText(text);

    std::string joined;
    size_t start = 0;
    // Words are parted by CR LF and a space. The last has no separator, so its end is the text's
    // size and start then moves past it, which ends the loop.
    while (start <= encoded.size()) {
        size_t end = encoded.find("\r\n ", start);
        if (end == std::string::npos) end = encoded.size();
        const std::string word = encoded.substr(start, end - start);
        EXPECT_LE(word.size(), 75u) << word;
        EXPECT_TRUE(word.starts_with("=?UTF-8?B?") && word.ends_with("?=")) << word;
        const std::string decoded = testsupport::DecodeHeaderWords(word);
        ASSERT_FALSE(decoded.empty());
        // UTF-8 continuation bytes have the form 10xxxxxx, so a word that begins with one was cut
        // inside a character.
        EXPECT_NE(static_cast<unsigned char>(decoded.front()) & 0xC0, 0x80) << "starts inside a character";
        const unsigned char last = static_cast<unsigned char>(decoded.back());
        EXPECT_TRUE(last < 0x80 || (last & 0xC0) == 0x80) << "ends inside a character";
        joined += decoded;
        start = end + 3;
    }
    EXPECT_EQ(joined, text);
    // CR, LF and tab each become one space, hence two spaces between a and b.
    EXPECT_EQ(testsupport::DecodeHeaderWords(net::EncodeHeaderText("a\r\nb\tc")), "a  b c");
    EXPECT_EQ(net::EncodeHeaderText(""), "");
}

TEST(SmtpMailText, AttachmentNamesKeepOnlySafeCharacters) {
    EXPECT_EQ(net::AttachmentFileName("/tmp/shots/round 1.png"), "round_1.png");
    EXPECT_EQ(net::AttachmentFileName("a\"b\r\n.txt"), "a_b__.txt");
    // Nothing follows the last slash, so the fixed fallback name is used.
    EXPECT_EQ(net::AttachmentFileName("/tmp/"), "attachment");
}

TEST(SmtpMailText, DatesReadInUtcWithEnglishNames) {
    EXPECT_EQ(net::MailDate(0), "Thu, 01 Jan 1970 00:00:00 +0000");
    EXPECT_EQ(net::MailDate(1748959509), "Tue, 03 Jun 2025 14:05:09 +0000");
}

}  // namespace
}  // namespace nettest
