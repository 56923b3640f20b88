#pragma once
// The palette of the colour-wheel game (scene data); each level draws its colours from it.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/media/Color.h"

namespace Quenloft::Trundora {

class ColorManager : public engine::Component {
public:
    std::vector<media::Color> colors;
};

}  // namespace Quenloft::Trundora
