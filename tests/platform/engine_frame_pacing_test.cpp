// The main loop on a wall clock moved by hand: one drawn frame per wall-clock frame, never a second one
// squeezed in from the leftover time, and at raised speeds still about 60 drawn a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/MainLoop.h"
#include "platform/engine/WallClock.h"

namespace {

// Each sleep ends a little late, as a real one does; each frame costs `workSeconds` of wall time.
class HandWallClock : public engine::WallClock {
public:
    double now = 1000;
    double lateness = 0.0003;
    double Now() override { return now; }
    void SleepUntil(double seconds) override { now = std::max(now, seconds) + lateness; }
};

struct Pacing {
    std::vector<double> drawnAt;  // wall-clock times of the drawn frames
    int64_t frames = 0;
    double gameSeconds = 0;
};

Pacing RunFor(double wallSeconds, double speed, double workSeconds) {
    engine::MainLoop loop;
    HandWallClock clock;
    Pacing pacing;
    const double start = clock.now;
    loop.onUpdate.Add([&] {
        clock.now += workSeconds;
        if (clock.now - start >= wallSeconds) loop.Quit();
    });
    loop.onDraw.Add([&] { pacing.drawnAt.push_back(clock.now); });
    loop.Run(speed, 60, clock);
    pacing.frames = loop.time().frameCount;
    pacing.gameSeconds = loop.time().time;
    return pacing;
}

double ShortestGap(const std::vector<double>& times) {
    double shortest = 1e9;
    for (size_t i = 1; i < times.size(); ++i) shortest = std::min(shortest, times[i] - times[i - 1]);
    return shortest;
}

TEST(FramePacing, OneDrawnFrameAWallClockFrameAboutSixtyASecond) {
    struct Case {
        const char* label;
        double speed, workSeconds;
        double drawnPerSecondMin, drawnPerSecondMax;
        double framesPerSecondMin, framesPerSecondMax;
    };
    const Case cases[] = {
        {"real time, light frames", 1, 0.002, 58, 60.5, 58, 60.5},
        {"real time, frames of 40 ms", 1, 0.04, 24, 25.5, 24, 25.5},
        // A drawn frame waits for the first wall-clock frame a 60th of a second after the last one.
        {"twice as fast", 2, 0.001, 55, 60.5, 110, 121},
        {"twenty times as fast", 20, 0.0002, 55, 64, 700, 1200},
    };
    constexpr double kWallSeconds = 3;
    for (const Case& c : cases) {
        const Pacing pacing = RunFor(kWallSeconds, c.speed, c.workSeconds);
        const double drawn = static_cast<double>(pacing.drawnAt.size()) / kWallSeconds;
        const double frames = static_cast<double>(pacing.frames) / kWallSeconds;
        EXPECT_GE(drawn, c.drawnPerSecondMin) << c.label;
        EXPECT_LE(drawn, c.drawnPerSecondMax) << c.label;
        EXPECT_GE(frames, c.framesPerSecondMin) << c.label;
        EXPECT_LE(frames, c.framesPerSecondMax) << c.label;
        // Drawn frames come a frame apart, never a millisecond after the one before.
        EXPECT_GE(ShortestGap(pacing.drawnAt), 0.015) << c.label;
        // Game time follows the wall clock at the speed asked for.
        EXPECT_NEAR(pacing.gameSeconds, kWallSeconds * c.speed, 0.05 * kWallSeconds * c.speed) << c.label;
    }
}

TEST(FramePacing, AFastLoopFarBehindSplitsItsTimeIntoEqualFramesAndDrawsOnlyTheLast) {
    engine::MainLoop loop;
    HandWallClock clock;
    std::vector<double> frameSeconds;
    std::vector<size_t> drawnAfter;  // how many frames had run at each drawing
    // At four times the speed, the wall-clock frame after a stall of 100 ms holds about 400 ms of game
    // time: four frames of 100 ms, not one of 400 ms.
    constexpr size_t kAfterStall = 4;
    loop.onUpdate.Add([&] {
        frameSeconds.push_back(loop.time().unscaledDeltaTime);
        if (frameSeconds.size() == 2) clock.now += 0.1;
        if (frameSeconds.size() == 2 + kAfterStall) loop.Quit();
    });
    loop.onDraw.Add([&] { drawnAfter.push_back(frameSeconds.size()); });
    loop.Run(4, 60, clock);
    ASSERT_EQ(frameSeconds.size(), 2 + kAfterStall);
    for (size_t i = 2; i < frameSeconds.size(); ++i) EXPECT_NEAR(frameSeconds[i], 0.1, 0.005) << "frame " << i;
    EXPECT_EQ(drawnAfter, (std::vector<size_t>{1, 2 + kAfterStall}));
}

}  // namespace
