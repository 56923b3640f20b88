// The stored progress of the colour-wheel game: the level to play, the highest level, the game-over
// flag, and the game's shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/io/Prefs.h"
#include "tests/support/TempFolders.h"
#include "wheelgame/Util.h"

namespace {

using Quenloft::Trundora::Util;

TEST(WheelStoredProgress, CurrentLevelIsOneUnlessAPositiveLevelIsStored) {
    // Reading a stored 0 or -4 gives 1 and also writes 1 back, while an absent key gives 1 and
    // stays absent.
    const struct Case {
        std::optional<int> stored;
        int level;
        bool correctedInStore;
    } cases[] = {{std::nullopt, 1, false}, {1, 1, false}, {7, 7, false}, {0, 1, true}, {-4, 1, true}};
    for (const auto& c : cases) {
        // A new folder for each case, so no level stored by an earlier one is left.
        io::TempDataFolder data;
        if (c.stored) io::Prefs::SetInt("CURRENT_LEVEL", *c.stored);
        // -99 merely marks the absent case in a failure message.
        EXPECT_EQ(Util::GetCurrentLevel(), c.level) << c.stored.value_or(-99);
        EXPECT_EQ(io::Prefs::HasKey("CURRENT_LEVEL"), c.stored.has_value()) << c.stored.value_or(-99);
        if (c.correctedInStore) {
            io::Prefs::Reload();  // what the settings file holds
            EXPECT_EQ(io::Prefs::GetInt("CURRENT_LEVEL"), 1) << *c.stored;
        }
    }
}

TEST(WheelStoredProgress, MaximumIsOnlyEverRaised) {
    io::TempDataFolder data;
    EXPECT_EQ(Util::GetMaxLevel(), 1);
    // An absent maximum already reads as 1, so 1 does not raise it and nothing is stored.
    Util::SetMaxLevel(1);
    EXPECT_FALSE(io::Prefs::HasKey("MAX_LEVEL"));
    Util::SetMaxLevel(6);
    EXPECT_EQ(Util::GetMaxLevel(), 6);
    // Lower values are ignored without an error, zero and negative ones included.
    for (int lower : {5, 1, 0, -3}) {
        Util::SetMaxLevel(lower);
        EXPECT_EQ(Util::GetMaxLevel(), 6) << lower;
    }
    Util::SetMaxLevel(7);
    io::Prefs::Reload();
    EXPECT_EQ(Util::GetMaxLevel(), 7);
}

TEST(WheelStoredProgress, PreviousAndNextLevelFollowCurrentAndMaximum) {
    // There is a previous level above 1 and a next one below the maximum. A current level of 0
    // counts as 1, so with maximum 4 it has a next level but no previous one.
    const struct Case {
        int current, max;
        bool previous, next;
    } cases[] = {
        {1, 1, false, false}, {1, 3, false, true}, {2, 2, true, false}, {2, 5, true, true}, {0, 4, false, true},
    };
    for (const auto& c : cases) {
        io::TempDataFolder data;
        Util::SetCurrentLevel(c.current);
        Util::SetMaxLevel(c.max);
        EXPECT_EQ(Util::HavePreviousLevel(), c.previous) << c.current << "/" << c.max;
        EXPECT_EQ(Util::HaveNextLevel(), c.next) << c.current << "/" << c.max;
    }
}

TEST(WheelStoredProgress, RestartFlagIsSetOnlyByOne) {
    io::TempDataFolder data;
    EXPECT_FALSE(Util::RestartFromGameOver());
    Util::SetRestartFromGameOver();
    EXPECT_EQ(io::Prefs::GetInt("_RestartFromGameOver"), 1);
    EXPECT_TRUE(Util::RestartFromGameOver());
    Util::SetNotRestartFromGameOver();
    // The default of -1 tells a stored 0 from a removed key: clearing the flag writes 0.
    EXPECT_EQ(io::Prefs::GetInt("_RestartFromGameOver", -1), 0);
    EXPECT_FALSE(Util::RestartFromGameOver());
    // Any other non-zero number does not count as set.
    io::Prefs::SetInt("_RestartFromGameOver", 2);
    EXPECT_FALSE(Util::RestartFromGameOver());
}

TEST(WheelShuffle, KeepsTheElementsAndReachesEveryOrder) {
    // The fixed seed makes the run repeatable. Three elements have 3! = 6 orders, and a fair
    // shuffle has next to no chance of missing one in 200 rounds.
    Util::Random().seed(3);
    std::vector<std::vector<int>> seen;
    for (int round = 0; round < 200; ++round) {
        std::vector<int> list{1, 2, 3};
        Util::Shuffle(list);
        // The temporary vector lives until the end of the full expression, so its iterator stays
        // valid during the call.
        EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), std::vector<int>{1, 2, 3}.begin()));
        // Keeps one copy of each order met, so the final size is the number of different orders.
        if (std::find(seen.begin(), seen.end(), list) == seen.end()) seen.push_back(list);
    }
    EXPECT_EQ(seen.size(), 6u);

    // With fewer than two elements there is nothing to swap; the empty list matters because its
    // size minus one would wrap around.
    std::vector<int> empty, single{9};
    Util::Shuffle(empty);
    Util::Shuffle(single);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(single, std::vector<int>{9});
}

}  // namespace
