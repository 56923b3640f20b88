#pragma once
// A fresh main loop per test, stepped by hand on a virtual clock, with the log captured.
#include <gtest/gtest.h>

#include "platform/engine/LogCapture.h"
#include "platform/engine/MainLoop.h"

namespace testsupport {

class EngineFixture : public ::testing::Test {
protected:
    engine::LogCapture log;
    engine::MainLoop loop;

    // Steps frames of 1/60 s until `seconds` of game time have passed.
    void Advance(double seconds) { loop.Advance(seconds); }
    void Frame() { loop.Step(1.0 / 60.0); }
};

}  // namespace testsupport
