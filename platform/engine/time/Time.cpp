/*
 * Static access to the clock of the current world, looked up on each call, so a world must exist.
 * Nothing is stored here; the setters write to that same clock.
 */
#include "platform/engine/time/Time.h"

#include "platform/engine/World.h"

namespace Engine {

namespace {
World::Clock& C() {
    return World::Current().clock;
}
}  // namespace

float Time::deltaTime() {
    return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime;
}
float Time::unscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
double Time::time() {
    // Inside a fixed step the fixed clock answers, so code shared by both kinds of update reads
    // matching time and delta.
    return C().inFixedStep ? C().fixedTime : C().time;
}
double Time::unscaledTime() {
    return C().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return C().realtime;
}
double Time::timeSinceLevelLoad() {
    // Uses the frame's time even inside a fixed step, unlike time().
    return C().time - C().timeSinceLevelLoadStart;
}
double Time::fixedTime() {
    return C().fixedTime;
}
float Time::fixedDeltaTime() {
    return C().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero and negative steps are ignored and the old step stays.
    if (seconds > 0) C().fixedDeltaTime = seconds;
}
float Time::maximumDeltaTime() {
    return C().maximumDeltaTime;
}
float Time::timeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    C().timeScale = scale < 0 ? 0 : scale;
}
int64_t Time::frameCount() {
    return C().frameCount;
}
bool Time::inFixedTimeStep() {
    return C().inFixedStep;
}

}  // namespace Engine
