#pragma once
// Whom a build is distributed to; compared by name with each campaign's model.
#include <string>

enum class DistributionModel { B2B = 0, B2C = 1 };

inline std::string NameOf(DistributionModel model) { return model == DistributionModel::B2B ? "B2B" : "B2C"; }
