// Colour arrays in the stored settings: the byte layout, a round trip, and what is not such an array.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/engine/LogCapture.h"
#include "platform/io/Prefs.h"
#include "tests/support/TempFolders.h"
#include "wheelgame/StoredArrays.h"

namespace {

using Quenloft::Trundora::StoredArrays;

// Gives each test its own settings in a temporary folder, and a log in which the reader's
// complaints can be counted.
class WheelStoredColors : public ::testing::Test {
protected:
    io::TempDataFolder data;
    engine::LogCapture log;
};

TEST_F(WheelStoredColors, WritesTheTypeByteThenLittleEndianFloats) {
    // Two colours take 1 + 2 x 16 = 33 bytes, which Base64 turns into 44 characters without
    // padding.
    StoredArrays::SetColorArray("colours", {{1, 0, 0, 1}, {0.25f, 0.5f, 0.75f, 0.5f}});
    // 07, then 1.0f as 00 00 80 3F, 0.0f, 0.0f, 1.0f, then 0.25f 0.5f 0.75f 0.5f.
    EXPECT_EQ(io::Prefs::GetString("colours"), "BwAAgD8AAAAAAAAAAAAAgD8AAIA+AAAAPwAAQD8AAAA/");
    // An empty list is stored as the type byte alone, which keeps it distinct from a missing key.
    StoredArrays::SetColorArray("none", {});
    EXPECT_EQ(io::Prefs::GetString("none"), "Bw==");
}

TEST_F(WheelStoredColors, ReadsBackWhatItStored) {
    // Negative, tiny, huge and infinite channels must come back exactly, so nothing may clamp or
    // round them. A NaN could not be checked this way, as it never equals itself.
    const std::vector<media::Color> colors = {{0.1f, 0.2f, 0.3f, 0.4f},
                                              {-2.5f, 1e-30f, 3.4e38f, 0},
                                              {std::numeric_limits<float>::infinity(), 1, 1, 1}};
    StoredArrays::SetColorArray("colours", colors);
    io::Prefs::Reload();
    EXPECT_EQ(StoredArrays::GetColorArray("colours"), colors);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(WheelStoredColors, GivesNoColoursForAMissingKeyOrSomethingElse) {
    // The bytes after the type must form whole 16-byte colours, which ten do not. The type 3 case
    // has a fitting length, so its type byte alone is refused.
    const struct Case {
        const char* label;
        const char* stored;  // nullptr: the key is absent
        const char* logged;  // nullptr: nothing
    } cases[] = {
        {"absent", nullptr, nullptr},
        {"not Base64", "not*base64", "Corrupt preference file for k"},
        {"empty text", "", "Corrupt preference file for k"},
        {"ten bytes after the type", "BwAAAAAAAAAAAAA=", "Corrupt preference file for k"},
        {"type 3", "AwAAgD8AAAAAAAAAAAAAgD8=", "k is not a Color array"},
    };
    for (const auto& c : cases) {
        // Removes the value of the case before; without this the result would depend on the order
        // of the cases.
        io::Prefs::DeleteKey("k");
        if (c.stored) io::Prefs::SetString("k", c.stored);
        log.Clear();
        EXPECT_TRUE(StoredArrays::GetColorArray("k").empty()) << c.label;
        if (c.logged) {
            // Stops the test here if nothing was logged, because the next line reads the first
            // entry.
            ASSERT_EQ(log.Lines().size(), 1u) << c.label;
            EXPECT_EQ(log.Lines()[0].text, c.logged) << c.label;
        } else {
            EXPECT_TRUE(log.Lines().empty()) << c.label;
        }
    }
}

TEST_F(WheelStoredColors, AnIntegerUnderTheKeyIsCorrupt) {
    // The key exists but holds no string, and that is reported as corrupt rather than taken for a
    // missing key.
    io::Prefs::SetInt("k", 7);
    EXPECT_TRUE(StoredArrays::GetColorArray("k").empty());
    EXPECT_TRUE(log.Contains("Corrupt preference file for k"));
}

}  // namespace
