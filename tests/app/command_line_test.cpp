// The game's command line: options taken, bad input refused with one line.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(AppCommandLine, TakesEveryOption) {
    CommandLine cl;
    // Parse fills `cl` and returns an error that tests false on success, so the failure message
    // may dereference it only when it is set.
    const auto error = CommandLine::Parse({"--headless", "--data-dir", "/tmp/d", "--time-scale", "20", "--set",
                                           "room.server=127.0.0.1:7000", "--set", "a=b=c", "--screenshot", "out.png",
                                           "--quit-after", "5", "--scene", "Trevanne_MainGame", "--input", "play.txt"},
                                          cl);
    ASSERT_FALSE(error) << *error;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.dataDir->string(), "/tmp/d");
    EXPECT_DOUBLE_EQ(cl.timeScale, 20);
    ASSERT_EQ(cl.settings.size(), 2u);
    EXPECT_EQ(cl.settings[0].second, "127.0.0.1:7000");
    // The value is split from the name at the first '=', so "a=b=c" gives "a" and "b=c". Repeated
    // --set options add up in the order given.
    EXPECT_EQ(cl.settings[1].first, "a");
    EXPECT_EQ(cl.settings[1].second, "b=c");
    EXPECT_DOUBLE_EQ(*cl.quitAfterSeconds, 5);
    EXPECT_EQ(*cl.scene, "Trevanne_MainGame");
    EXPECT_EQ(cl.input->string(), "play.txt");
}

TEST(AppCommandLine, RefusesBadInput) {
    // Each row is one whole command line: an unknown option, a missing or empty value, text or
    // "nan" for a number, a number out of range, or a setting without a name or '='.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--time-scale"}, {"--time-scale", "fast"}, {"--time-scale", "-2"}, {"--quit-after", "0"},
        {"--set", "novalue"}, {"--set", "=x"}, {"--data-dir"}, {"--scene", ""}, {"--time-scale", "nan"}, {"--input"},
    };
    for (const auto& args : bad) {
        CommandLine cl;
        const auto error = CommandLine::Parse(args, cl);
        ASSERT_TRUE(error) << args[0];
        EXPECT_EQ(error->find('\n'), std::string::npos);
    }
}

}  // namespace
