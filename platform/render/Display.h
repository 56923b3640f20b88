#pragma once
// Whether a window can be shown here.

namespace render {

// True when SDL video starts with its default driver on a real display (its offscreen and dummy
// drivers do not count); the video subsystem is stopped again before returning.
bool HasDisplay();

}  // namespace render
