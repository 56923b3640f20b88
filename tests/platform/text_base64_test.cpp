// Standard Base64: the RFC 4648 vectors both ways, any byte value, and text that is not Base64.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/Base64.h"

namespace {

// Encodes and decodes known pairs, round-trips every byte value, and feeds in malformed text,
// which must decode to nullopt rather than to a partial result.
TEST(TextBase64, EncodesAndDecodesTheStandardVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, encoded] : cases) {
        EXPECT_EQ(text::EncodeBase64(bytes), encoded) << bytes;
        EXPECT_EQ(text::DecodeBase64(encoded), bytes) << encoded;
    }
}

TEST(TextBase64, KeepsEveryByteValue) {
    std::string bytes;
    // Where char is signed, values from 128 up become negative, so this also catches an encoder
    // that uses a char as an index without making it unsigned.
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    const std::string encoded = text::EncodeBase64(bytes);
    EXPECT_NE(encoded.find('+'), std::string::npos);
    EXPECT_NE(encoded.find('/'), std::string::npos);
    EXPECT_EQ(text::DecodeBase64(encoded), bytes);
}

TEST(TextBase64, RefusesTextThatIsNotBase64) {
    // Covers missing padding, characters outside the alphabet, data after padding, too much
    // padding, a space, two padded texts joined, and the '-' of the URL-safe alphabet.
    const char* cases[] = {"Zg", "Zm9", "Zm9v!A==", "Zg=a", "Z===", "====", "Zm9v Yg==", "Zg==Zg==", "Zm-v"};
    for (const char* encoded : cases) EXPECT_EQ(text::DecodeBase64(encoded), std::nullopt) << encoded;
}

}  // namespace
