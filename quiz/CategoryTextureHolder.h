#pragma once
// The category icon list.
#include <vector>

#include "quiz/ScanTexture.h"

struct CategoryTextureHolder {
    std::vector<ScanTexture> catgryScanTextureList;
};
