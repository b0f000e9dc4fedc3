#pragma once
// The current world's clock. All values are seconds; "scaled" time runs at timeScale, "unscaled" and
// real time do not.
#include <cstdint>

namespace Engine {

class Time {
public:
    static float deltaTime();  // scaled, capped at maximumDeltaTime; fixedDeltaTime inside a fixed step
    static float unscaledDeltaTime();  // this frame's real delta
    static double time();              // scaled time since the world started
    static double unscaledTime();
    static double realtimeSinceStartup();
    static double timeSinceLevelLoad();  // scaled time since the last single-mode scene load
    static double fixedTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are taken as 0
    static int64_t frameCount();
    static bool inFixedTimeStep();
};

}  // namespace Engine
