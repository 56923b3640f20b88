/*
 * Compares Md5Hex with known hex digests of three short texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/io/Md5.h"

namespace io {
namespace {

TEST(IoMd5, KnownDigests) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    // The explicit length keeps the leading zero byte, at which a plain literal would end.
    EXPECT_EQ(Md5Hex(std::string("\0\xff", 2)).size(), 32u);
}

}  // namespace
}  // namespace io
