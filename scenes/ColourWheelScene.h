#pragma once
// The stand-alone colour-wheel game: a wheel of coloured slices under a pointer, tapped when the slice
// under the pointer has the pointer's colour.
#include <string>

#include "platform/engine/Scene.h"

namespace scenes {

inline const std::string kColourWheel = "ColourWheel";

void BuildColourWheel(engine::Scene& scene);

}  // namespace scenes
