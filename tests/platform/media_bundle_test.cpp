// Asset bundles read in memory: entries by name, and archives refused for their bytes or their bounds.
#include <gtest/gtest.h>

#include "platform/engine/LogCapture.h"
#include "platform/media/AssetBundle.h"
#include "tests/support/TestArchives.h"

namespace {

using testsupport::MakeZip;

TEST(AssetBundle, ReadsEntriesByNameInMemory) {
    engine::LogCapture log;
    const auto bundle = media::AssetBundle::Open(MakeZip({{"manifest.json", "{}"}, {"clips/a.wav", "RIFF"}}));
    ASSERT_TRUE(bundle);
    // Names come back in the order in which they were packed, not sorted.
    EXPECT_EQ(bundle->EntryNames(), (std::vector<std::string>{"manifest.json", "clips/a.wav"}));
    EXPECT_EQ(bundle->Read("clips/a.wav"), "RIFF");
    EXPECT_EQ(bundle->Read("manifest.json"), "{}");
    // A missing entry gives nullopt, which differs from an entry that is present but empty.
    EXPECT_EQ(bundle->Read("missing"), std::nullopt);
}

TEST(AssetBundle, RefusesJunkAndArchivesOverTheirBounds) {
    // Shared by three checks. Cutting it in half loses the zip directory, which stands at the end
    // of an archive.
    const std::string whole = MakeZip({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    struct Case {
        const char* what;
        std::string bytes;
        media::AssetBundleLimits limits;
    } cases[] = {
        {"no archive", "certainly not a zip archive", {}},
        {"empty", "", {}},
        {"cut off", whole.substr(0, whole.size() / 2), {}},
        {"too many entries", whole, {.maxEntries = 2}},
        // A megabyte of zeros packs into about a kilobyte: its unpacked size counts.
        {"unpacks too large", MakeZip({{"zeros", std::string(1 << 20, '\0')}}), {.maxUnpackedBytes = 64 << 10}},
        {"all entries together too large", MakeZip({{"a", std::string(40 << 10, 'a')}, {"b", std::string(40 << 10, 'b')}}),
         {.maxUnpackedBytes = 64 << 10}},
    };
    // In the last case each entry is 40960 bytes, below the limit of 65536, but together they make
    // 81920, so the sum has to be checked.
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(media::AssetBundle::Open(c.bytes, c.limits)) << c.what;
        EXPECT_TRUE(log.Contains("Bundle:")) << c.what;
    }
    // The limit is inclusive: the same three entries that failed with 2 pass with 3.
    EXPECT_TRUE(media::AssetBundle::Open(whole, {.maxEntries = 3}));
}

}  // namespace
