#pragma once
// A fresh main loop on a screen of a chosen size, put back to the headless defaults afterwards.
#include "platform/device/Screen.h"
#include "tests/support/EngineFixture.h"

namespace presentationtest {

class ScreenFixture : public testsupport::EngineFixture {
protected:
    ScreenFixture() { device::Screen::Reset(); }
    ~ScreenFixture() override { device::Screen::Reset(); }

    static void Resize(int width, int height) { device::Screen::SetSize(width, height); }
};

}  // namespace presentationtest
