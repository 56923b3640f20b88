#pragma once
// What a routine waits for before the main loop resumes it.
#include <functional>

namespace engine {

struct Wait {
    enum class Kind { NextFrame, Seconds, RealSeconds, EndOfFrame, PhysicsStep, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;  // Until: resume in the first frame where it holds
};

inline Wait NextFrame() { return {}; }
inline Wait WaitForSeconds(double seconds) { return {Wait::Kind::Seconds, seconds, {}}; }
inline Wait WaitForSecondsRealtime(double seconds) { return {Wait::Kind::RealSeconds, seconds, {}}; }
inline Wait WaitForEndOfFrame() { return {Wait::Kind::EndOfFrame, 0, {}}; }
inline Wait WaitForFixedUpdate() { return {Wait::Kind::PhysicsStep, 0, {}}; }
inline Wait WaitUntil(std::function<bool()> condition) { return {Wait::Kind::Until, 0, std::move(condition)}; }
inline Wait WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

}  // namespace engine
