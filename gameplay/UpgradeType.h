#pragma once
// The three upgrades of the hole, by their stored numbers.
#include <cstdint>

namespace KivGF {

enum class UpgradeType : int32_t { None = 0, Speed = 1, Scale = 2, Capacity = 3 };

}  // namespace KivGF
