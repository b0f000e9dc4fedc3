#pragma once
// The camera views a settings asset holds, one for each moment of a level.
#include <cstdint>

namespace KivGF {

enum class CameraViewType : int32_t { HomeView = 0, RunningView = 1, FailView = 2, Success = 3 };

}  // namespace KivGF
