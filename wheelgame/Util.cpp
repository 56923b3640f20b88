/*
 * Keeps progress in the settings, where it outlives the scene reload that ReloadLevel starts, and
 * supplies random numbers from one shared generator.
 */
#include "wheelgame/Util.h"

#include "platform/engine/MainLoop.h"
#include "platform/io/Prefs.h"

namespace Quenloft::Trundora {
namespace {

constexpr const char* kCurrentLevelKey = "CURRENT_LEVEL";
constexpr const char* kMaxLevelKey = "MAX_LEVEL";
constexpr const char* kRestartFromGameOverKey = "_RestartFromGameOver";

}  // namespace

int Util::GetCurrentLevel() {
    const int level = io::Prefs::GetInt(kCurrentLevelKey, 1);
    if (level > 0) return level;
    SetCurrentLevel(1);
    return 1;
}

void Util::SetCurrentLevel(int level) { io::Prefs::SetInt(kCurrentLevelKey, level); }

int Util::GetMaxLevel() { return io::Prefs::GetInt(kMaxLevelKey, 1); }

void Util::SetMaxLevel(int level) {
    // Replaying level 3 with 8 already reached asks for 4 and leaves 8 in place.
    if (level > GetMaxLevel()) io::Prefs::SetInt(kMaxLevelKey, level);
}

bool Util::HavePreviousLevel() { return GetCurrentLevel() > 1; }

// With 5 as the highest level reached, level 4 has a next one and level 5 has none.
bool Util::HaveNextLevel() { return GetCurrentLevel() < GetMaxLevel(); }

bool Util::RestartFromGameOver() { return io::Prefs::GetInt(kRestartFromGameOverKey, 0) == 1; }

void Util::SetNotRestartFromGameOver() { io::Prefs::SetInt(kRestartFromGameOverKey, 0); }

void Util::SetRestartFromGameOver() { io::Prefs::SetInt(kRestartFromGameOverKey, 1); }

void Util::ReloadLevel() {
    auto& scenes = engine::MainLoop::Current().scenes();
    scenes.LoadScene(scenes.activeScene().buildIndex());
}

std::mt19937& Util::Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// The range must hold at least one value, so maxExclusive has to exceed minInclusive: 0 and 100
// give 0..99, while 0 and 0 would break the distribution's precondition.
int Util::RandomRange(int minInclusive, int maxExclusive) {
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Random());
}

}  // namespace Quenloft::Trundora
