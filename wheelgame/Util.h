#pragma once
// The colour-wheel game's stored progress ("CURRENT_LEVEL", "MAX_LEVEL", "_RestartFromGameOver"), the
// scene reload, and the game's one random generator.
#include <random>
#include <utility>
#include <vector>

namespace Quenloft::Trundora {

class Util {
public:
    // The level to play, at least 1: a stored value of 0 or less is corrected to 1 in the settings.
    static int GetCurrentLevel();
    static void SetCurrentLevel(int level);
    // The highest level reached; SetMaxLevel only ever raises it.
    static int GetMaxLevel();
    static void SetMaxLevel(int level);
    static bool HavePreviousLevel();
    static bool HaveNextLevel();

    // Whether the next game continues after a game over with the colours of the last one.
    static bool RestartFromGameOver();
    static void SetNotRestartFromGameOver();
    static void SetRestartFromGameOver();

    // Loads the current scene again (at the start of the next frame).
    static void ReloadLevel();

    // The game's random generator, made at its first use.
    static std::mt19937& Random();
    // A uniform integer in minInclusive..maxExclusive - 1.
    static int RandomRange(int minInclusive, int maxExclusive);

    // Shuffles in place: for m from the length down to 2, swaps the element at a uniform k < m with the one at m - 1.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (size_t m = list.size(); m >= 2; --m) {
            const auto k = static_cast<size_t>(RandomRange(0, static_cast<int>(m)));
            std::swap(list[k], list[m - 1]);
        }
    }
};

}  // namespace Quenloft::Trundora
